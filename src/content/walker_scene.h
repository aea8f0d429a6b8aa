#pragma once
// The walker test scene ("walker"): a plain with a navigation mesh and two obstacles, the test
// character (the astronaut holding the automatic gun, walked by player/nav_walker.h's `Agent`),
// its target behind the obstacles and the marker cube raised over it, seen by a fixed camera
// that takes in the whole walk. For checking the locomotion clips against navigation; no other
// scene uses any of it. The program gives it a data folder of its own.
#include <memory>

#include "core/animation/anim_controller_def.h"
#include "core/math/vec3.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

// Where the walk starts and where its target lies, around the obstacles between them.
inline const Vec3 kWalkerStart{-1, 0, -7};
inline const Vec3 kWalkerTarget{6, 0, 11};

// The test character's controller: layer 0 is the "Locomotion" state machine (Idle,
// TurnOnSpot, PlantNTurnLeft, PlantNTurnRight, WalkRun) on "Z", "AngularSpeed" and "X", whose
// clips carry root motion forward and turn by "AngularSpeed"; layer 1 ("Arms") holds the
// automatic gun out while "InCombat" holds with "WeaponType" 3.
const std::shared_ptr<const AnimControllerDef>& WalkerAnimation();

// The marker: a glowing cube.
TemplateId WalkerMarkerTemplate();

void BuildWalkerScene(Scene& scene);

}  // namespace regolith
