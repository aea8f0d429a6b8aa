#pragma once
// The game's turrets as scene data: the defence the home's built turret carries, the turrets that
// guard the digger's site, and the two showcase turrets by the player's wake-up point with the
// targets they shoot at, and the sounds and effect templates they use.
#include "core/scene/scene.h"

namespace regolith {

// Makes the home's built turret model (`root`, with its turning `head` and the `muzzle` point
// at the end of its barrel) a working defence: a Turret aiming the head, its sound source and
// its shot's sound and flash.
void ArmHomeTurret(SceneObject& root, SceneObject& head, SceneObject& muzzle);

// A guard turret standing on its own at `at`, turned `turnDegrees` about y (as the digger's site's).
void BuildGuardTurret(Scene& scene, const char* name, const Vec3& at, float turnDegrees);

// The turrets standing in the game scene: the digger site's guards and the two showcase turrets
// (key F and key K start them) with their targets.
void BuildSceneTurrets(Scene& scene);

}  // namespace regolith
