#pragma once
// The names the creatures' chase writes on a creature's animation controller and the event it
// listens for, with their ids (code that runs every frame sets parameters by id). The creatures'
// animation content defines these parameters and fires the event at the strike of its attack.
#include <string_view>

#include "core/animation/anim_controller_def.h"

namespace regolith::creature_anim {

inline constexpr std::string_view kWalkForward = "Walk Forward";  // bool: walking along the path
inline constexpr std::string_view kAttack = "Attack";             // bool: attack loop (ground creatures)
inline constexpr std::string_view kAttack1 = "Attack1";           // bool: attack loop (serpents)
inline constexpr std::string_view kRotation = "Rotation";         // float: heading error while turning in place
inline constexpr std::string_view kRoll = "Roll";                 // bool: rolling approach
inline constexpr std::string_view kHit = "Hit";                   // trigger: a hit the creature survived
inline constexpr std::string_view kDie = "Die";                   // trigger: death (set by the stats)

inline constexpr int kWalkForwardId = AnimNameHash(kWalkForward);
inline constexpr int kAttackId = AnimNameHash(kAttack);
inline constexpr int kAttack1Id = AnimNameHash(kAttack1);
inline constexpr int kRotationId = AnimNameHash(kRotation);
inline constexpr int kRollId = AnimNameHash(kRoll);
inline constexpr int kHitId = AnimNameHash(kHit);

// The strike of the attack clip: a message to the creature's object.
inline constexpr std::string_view kAttackEvent = "_AnimAttack";

}  // namespace regolith::creature_anim
