#pragma once
// The astronaut: the player's part-based model and its animation controller. Parts pivot where
// a body bends (shoulders, hips, neck), so the clips' rotation keys read naturally:
//   root > Body > [Head, ArmL, ArmR, Pack]   root > [LegL, LegR]
// The controller's states: "wakeup_motherfucker" (the opening: the astronaut gets up from a
// crouch and stretches), "Idle" and "Walk", blended by the float "InputMagnitude".
#include <memory>

#include "core/animation/anim_controller_def.h"
#include "core/scene/scene.h"

namespace regolith {

// Builds the model under `root` (the object that will carry the AnimController).
void BuildAstronautModel(SceneObject& root);

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation();

}  // namespace regolith
