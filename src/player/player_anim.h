#pragma once
// The names the player's behaviours use on the player's animation controller: the parameters
// they write, the states they cross-fade to and the clips they ask about. The controller itself
// is content (`content/astronaut`); it defines these names, and these ids are how the
// per-frame code reaches them (AnimController::StringToHash of each name).
#include <string_view>

#include "core/animation/anim_controller_def.h"

namespace regolith::player_anim {

inline constexpr std::string_view kInputMagnitude = "InputMagnitude";  // float: length of the walk
inline constexpr std::string_view kRawInputAngle = "RawInputAngle";    // float: degrees to the walk
inline constexpr std::string_view kX = "X";                            // float: strafe, own frame
inline constexpr std::string_view kZ = "Z";                            // float
inline constexpr std::string_view kShooting = "Shooting";              // bool: facing the target
inline constexpr std::string_view kIsLoot = "isLoot";                  // bool: the loot pose holds
inline constexpr std::string_view kMine = "Mine";                      // int: 1 while mining

inline constexpr std::string_view kPickUpState = "TurnPickUp";
inline constexpr std::string_view kLootState = "Working On Device";
inline constexpr std::string_view kLootClip = "Working On Device";
inline constexpr std::string_view kMiningClip = "pick_kick B1";

inline constexpr int kInputMagnitudeId = AnimNameHash(kInputMagnitude);
inline constexpr int kRawInputAngleId = AnimNameHash(kRawInputAngle);
inline constexpr int kXId = AnimNameHash(kX);
inline constexpr int kZId = AnimNameHash(kZ);
inline constexpr int kShootingId = AnimNameHash(kShooting);
inline constexpr int kIsLootId = AnimNameHash(kIsLoot);
inline constexpr int kMineId = AnimNameHash(kMine);
inline constexpr int kPickUpStateId = AnimNameHash(kPickUpState);
inline constexpr int kLootStateId = AnimNameHash(kLootState);

}  // namespace regolith::player_anim
