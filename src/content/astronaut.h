#pragma once
// The astronaut: the player's part-based model and its animation controller. The controller
// sits on the object that owns the model (the player object in the game), so its clip events
// reach the player's behaviours as messages and its root motion reaches `Movement`. The model
// hangs under a child "Model"; parts pivot where a body bends (shoulders, hips, knees, neck,
// wrist, ankles), so the clips' rotation keys read naturally:
//   Model > Body > [Head, ArmL, ArmR > Hand > [Pick, Gun], Pack]
//   Model > [LegL > ShinL > FootL, LegR > ShinR > FootR]
// (LegL and LegR are the thighs.) Clips may move "Model" itself up and down: the hip rides the
// leg that stands on the ground, and squats lower it.
// The pick in the hand is hidden until mining shows it; "Gun" holds whatever weapon models the
// game hangs under it (none of them shows until the game shows one).
//
// The controller (layer 0, "Base"):
//   "wakeup_motherfucker"  the opening: the astronaut gets up from a crouch and stretches
//   "Locomotion"           stand, walk and run blended by "InputMagnitude" (0, 0.5, 1); the walk
//                          and the run move the root forward at their pace
//   "Idle"                 breathing on the spot while "InputMagnitude" is 0
//   "Strafe"               combat steps blended by "X" and "Z" (the walking direction in the
//                          character's frame), entered while "Shooting" is true
//   "TurnPickUp"           bends down and takes something; events "_AnimPickupAtStart" as the
//                          hand reaches it and "_AnimPickupAtEnd" at the end, then locomotion
//   "Working On Device"    the loot pose (a clip of that name), looping while "isLoot" is true;
//                          events "_LootStart" early and "_LootFinish" late in each pass
//   "Mining"               the looping swing "pick_kick B1" while "Mine" is 1, "_AnimMineEnd"
//                          at the end of each swing
//   "CombatIdle"           the combat stance, standing while "InCombat" holds
//   "AutoStrafe"           as "Strafe" with the automatic gun ("WeaponType" 3): it fires, an
//                          "_AnimShoot" event every 0.16 s of the pass
//   "Kick A", "Kick B"     the empty hand's attack on "Shoot" ("WeaponType" below 1), chosen by
//                          "RandomAttack" (0, 1); "_AnimHit" as the foot is out
//   "Sword High", "Sword Low 1".."Sword Low 3"
//                          the blade's blows on "Shoot" ("WeaponType" 1, "RandomAttack" 0..3),
//                          at the end of the walk up to the target; "_AnimStartMelee", "MeleeHit"
//                          at the strike, "_AnimStopMelee"
//   "Pistol Shot"          on "Shoot" with the pistol (2): "_AnimAttackStart", "_AnimShoot",
//                          "_AnimAttackFinish"
// Each attack goes back to "Locomotion" at its end (and on to strafing while "Shooting" holds).
// Layer 1, "Weapon", poses only the hand, for the weapon in it: "HoldNothing", "HoldSword",
// "HoldPistol", "HoldRifle", chosen by "WeaponType" when "SwitchWeapon" fires.
// Walk and run clips send "_AudioStep" as each foot lands.
#include <memory>
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/scene/scene.h"
#include "player/player_anim.h"

namespace regolith {

// The controller's names, and their ids (AnimController::StringToHash) for code that sets or
// plays them every frame.
namespace astronaut_anim {
// The parameters, the pose states and the clips the player's behaviours name.
using namespace player_anim;

inline constexpr std::string_view kWakeUpState = "wakeup_motherfucker";
inline constexpr std::string_view kLocomotionState = "Locomotion";
inline constexpr std::string_view kIdleState = "Idle";
inline constexpr std::string_view kStrafeState = "Strafe";
inline constexpr std::string_view kMiningState = "Mining";
inline constexpr std::string_view kCombatIdleState = "CombatIdle";
inline constexpr std::string_view kAutoStrafeState = "AutoStrafe";

inline constexpr int kWakeUpStateId = AnimNameHash(kWakeUpState);
inline constexpr int kLocomotionStateId = AnimNameHash(kLocomotionState);
inline constexpr int kIdleStateId = AnimNameHash(kIdleState);

// Root speeds of the walk and the run (metres per second at full weight), matched to how far
// a foot travels while it is on the ground, so the feet do not slide.
inline constexpr float kWalkSpeed = 1.45f;
inline constexpr float kRunSpeed = 3.6f;
}  // namespace astronaut_anim

// Paths of the model's parts from the object that owns the model (the player object), for
// whatever hangs things on them (worn armour, the tools in the hand).
namespace astronaut_parts {
inline constexpr std::string_view kModel = "Model";
inline constexpr std::string_view kTorso = "Model/Body";
inline constexpr std::string_view kHead = "Model/Body/Head";
inline constexpr std::string_view kBack = "Model/Body/Pack";
inline constexpr std::string_view kArmLeft = "Model/Body/ArmL";
inline constexpr std::string_view kArmRight = "Model/Body/ArmR";
inline constexpr std::string_view kHand = "Model/Body/ArmR/Hand";
inline constexpr std::string_view kPick = "Model/Body/ArmR/Hand/Pick";
inline constexpr std::string_view kGun = "Model/Body/ArmR/Hand/Gun";
inline constexpr std::string_view kLegLeft = "Model/LegL";  // the thigh
inline constexpr std::string_view kLegRight = "Model/LegR";
inline constexpr std::string_view kShinLeft = "Model/LegL/ShinL";
inline constexpr std::string_view kShinRight = "Model/LegR/ShinR";
inline constexpr std::string_view kFootLeft = "Model/LegL/ShinL/FootL";
inline constexpr std::string_view kFootRight = "Model/LegR/ShinR/FootR";
}  // namespace astronaut_parts

// Builds the model under `root` (the object that will carry the AnimController), as its child
// "Model".
void BuildAstronautModel(SceneObject& root);

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation();

}  // namespace regolith
