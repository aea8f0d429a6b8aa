#pragma once
// The player's older tap-to-target controller as the game scene carries it: the controller, its
// animation-event relay and the empty marker behaviours, with the muzzle points of the weapons.
#include "core/scene/scene.h"

namespace regolith {

// Adds them to the player object built by the game scene (after its Movement).
void AddPlayerController(SceneObject& player);

}  // namespace regolith
