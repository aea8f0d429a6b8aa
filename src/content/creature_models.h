#pragma once
// The creatures' templates by kind (`creatures/creature_kinds.h`): each a tagged "Enemy" object
// with its stats, range sensor, hidden loot, navigation agent, body capsule (doors open for it),
// a model of parts, its animation controller and its chase. Scenes place them; the wave spawner
// copies them.
//
// Every creature's controller has the chase's parameters ("Walk Forward", "Attack", "Attack1",
// "Rotation", "Roll") and the triggers "Hit" and "Die", and the states below: it idles, walks by
// root motion (the chase hands it to the agent, so the body stays on the navigation mesh), turns
// in place by root motion while "Rotation" is set, loops its attack with "_AnimAttack" at the
// strike, flinches on "Hit" and dies on "Die", lying where it fell. The roller also rolls.
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/scene/template.h"

namespace regolith {

// The template of a creature kind (the worm's is `WormTemplate()`); an unknown kind gives the
// walker's.
TemplateId CreatureTemplate(std::string_view kind);

namespace creature_states {
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kWalk = "Walk";
inline constexpr std::string_view kTurnLeft = "Turn Left";
inline constexpr std::string_view kTurnRight = "Turn Right";
inline constexpr std::string_view kRoll = "Roll";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kHit = "Hit";
inline constexpr std::string_view kDeath = "Death";

inline constexpr int kIdleId = AnimNameHash(kIdle);
inline constexpr int kWalkId = AnimNameHash(kWalk);
inline constexpr int kTurnLeftId = AnimNameHash(kTurnLeft);
inline constexpr int kTurnRightId = AnimNameHash(kTurnRight);
inline constexpr int kRollId = AnimNameHash(kRoll);
inline constexpr int kAttackId = AnimNameHash(kAttack);
inline constexpr int kHitId = AnimNameHash(kHit);
inline constexpr int kDeathId = AnimNameHash(kDeath);
}  // namespace creature_states

}  // namespace regolith
