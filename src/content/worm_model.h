#pragma once
// The worm: a creature that lies in the ground under a mound of loose soil and bursts out when
// the player comes near (`creatures/worm.h`). The template's root is tagged "Enemy" and carries
// the worm's stats, its range sensor, its controller and the loot its body becomes; under it lie
// the mound, the burst of soil ("SpawnFX") and the body ("Worm": five segments and a head, with
// the animation of its emerging, swaying, striking, flinching, dying and sinking).
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

TemplateId WormTemplate();

// The worms of the game scene: a few copies of the template out on the plain, far from the
// home and the paths between the things lying around, as children of the object "Worms".
SceneObject* PlaceWorms(Scene& scene);

}  // namespace regolith
