#pragma once
// The astronaut: the player's part-based model and its animation controller. Parts pivot where
// a body bends (shoulders, hips, neck), so the clips' rotation keys read naturally:
//   root > Body > [Head, ArmL, ArmR, Pack]   root > [LegL, LegR]
// The controller's states: "wakeup_motherfucker" (the opening: the astronaut gets up from a
// crouch and stretches), "Idle" and "Walk", blended by the float "InputMagnitude".
#include <memory>
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/scene/scene.h"

namespace regolith {

// The controller's names, and their ids (AnimController::StringToHash) for code that sets or
// plays them every frame.
namespace astronaut_anim {
inline constexpr std::string_view kInputMagnitude = "InputMagnitude";
inline constexpr std::string_view kWakeUpState = "wakeup_motherfucker";
inline constexpr std::string_view kIdleState = "Idle";
inline constexpr std::string_view kWalkState = "Walk";

inline constexpr int kInputMagnitudeId = AnimNameHash(kInputMagnitude);
inline constexpr int kWakeUpStateId = AnimNameHash(kWakeUpState);
inline constexpr int kIdleStateId = AnimNameHash(kIdleState);
inline constexpr int kWalkStateId = AnimNameHash(kWalkState);
}  // namespace astronaut_anim

// Builds the model under `root` (the object that will carry the AnimController).
void BuildAstronautModel(SceneObject& root);

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation();

}  // namespace regolith
