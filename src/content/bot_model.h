#pragma once
// The scout bot: a small wheeled robot that walks the "BotDestinations" circuit with its
// BotController, searching at each waypoint and keeping what it finds in a loot container of its
// own. A template, so the main canvas can set one down when the player uses a bots item, and the
// game scene places one that is out on its rounds from the start.
//
// The model hangs under "Model": "Body" (the pivot at the axle) with "Body/Head" on top, and the
// wheels "WheelL" and "WheelR". The animation controller (on the root, so its events reach the
// bot's behaviours):
//   "Idle"       standing, the head looking about slowly
//   "Drive"      wheels rolling, while "Forward" and "canWalk"; "_AudioStep" as the treads click
//   "TurnLeft", "TurnRight"  the wheels turning against each other, while "Forward" and "Angle"
//                is beyond -45 or 45: the root turns the bot in place toward its heading
//   "Search"     bent forward, the head sweeping the ground, while "Discover"; "_AudioServo"
//                at each sweep
#include <memory>
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/scene/template.h"

namespace regolith {

namespace bot_anim {
inline constexpr std::string_view kForward = "Forward";
inline constexpr std::string_view kCanWalk = "canWalk";
inline constexpr std::string_view kAngle = "Angle";
inline constexpr std::string_view kDiscover = "Discover";
inline constexpr std::string_view kIdleState = "Idle";
inline constexpr std::string_view kDriveState = "Drive";
inline constexpr std::string_view kTurnLeftState = "TurnLeft";
inline constexpr std::string_view kTurnRightState = "TurnRight";
inline constexpr std::string_view kSearchState = "Search";
// How fast the turn in place turns the root, degrees a second.
inline constexpr float kTurnSpeed = 150;
}  // namespace bot_anim

// How close the player may come before a scout bot waits, and how long it searches.
inline constexpr float kBotWaitDistance = 3.5f;
inline constexpr float kBotSearchSeconds = 5;

TemplateId BotTemplate();

const std::shared_ptr<const AnimControllerDef>& BotAnimation();

}  // namespace regolith
