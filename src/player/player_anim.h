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

// Combat (written by PlayerControl).
inline constexpr std::string_view kWeaponType = "WeaponType";        // int: the attack type in hand, -1 none
inline constexpr std::string_view kWeaponNumber = "WeaponNumber";    // float: as WeaponType; 0 kick, 2 calm
inline constexpr std::string_view kSwitchWeapon = "SwitchWeapon";    // trigger: the weapon in hand changed
inline constexpr std::string_view kInCombat = "InCombat";            // bool: the combat stance holds
inline constexpr std::string_view kReadyToAttack = "ReadyToAttack";  // bool: no blow under way
inline constexpr std::string_view kRandomAttack = "RandomAttack";    // int: which variant of the attack
inline constexpr std::string_view kShoot = "Shoot";                  // trigger: one attack of the weapon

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
inline constexpr int kWeaponTypeId = AnimNameHash(kWeaponType);
inline constexpr int kWeaponNumberId = AnimNameHash(kWeaponNumber);
inline constexpr int kSwitchWeaponId = AnimNameHash(kSwitchWeapon);
inline constexpr int kInCombatId = AnimNameHash(kInCombat);
inline constexpr int kReadyToAttackId = AnimNameHash(kReadyToAttack);
inline constexpr int kRandomAttackId = AnimNameHash(kRandomAttack);
inline constexpr int kShootId = AnimNameHash(kShoot);
inline constexpr int kPickUpStateId = AnimNameHash(kPickUpState);
inline constexpr int kLootStateId = AnimNameHash(kLootState);

}  // namespace regolith::player_anim
