#pragma once
// PlayerControl: the player's use action and its combat. The use button picks the best thing in
// range, the character walks to it, and on arrival starts the pose of its kind; the poses'
// animation events call back here and the thing's Interact() does the work.
//
// Combat: the weapon in hand sets the attack mode (which routine the attack button and the
// Space key run: a kick, a sword blow, a pistol shot, or the automatic gun held down), the
// nearest creature in range is the target, and the combat animation parameters follow. A single
// attack keeps the character in combat (retargeting every frame, strafing toward the target)
// until 6 seconds have passed without another; the automatic gun stays in combat only while it
// is held. The blows and shots land on the attack clips' events, which call back here and go
// through ShootScript::Fire.
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class AnimController;
class Interactable;
class Movement;
class PlayerStats;
class ShootScript;

class PlayerControl : public Behaviour {
 public:
  using OnAttack = CallbackList;
  using OnAttackBegin = CallbackList;
  using OnAttackEnd = CallbackList;
  using OnUpdate = CallbackList;

  // A single attack keeps the combat posture this long after it.
  static constexpr float kCombatResetSeconds = 6;

  static inline Ref<PlayerControl> instance;

  OnAttack onAttack;            // the attack button's tap (and Space pressed)
  OnAttackBegin onAttackBegin;  // its press (and Space pressed, after onAttack)
  OnAttackEnd onAttackEnd;      // its release (and Space released)
  // The combat steps run every frame (retarget, combat reset). A step may be in it more than
  // once; removing one takes out its last occurrence.
  OnUpdate onUpdate;
  // The player object's parts, taken on the first frame. `movement` is the Movement the combat
  // steers (strafing, the walk up to a blade's target) as the use action does.
  Ref<PlayerStats> stats;
  Ref<Movement> movement;
  Ref<AnimController> anim;
  Ref<ShootScript> shootScript;
  Ref<SceneObject> enemy;  // the target creature, or none
  bool enemyLow = false;   // the target's Interactable::low
  // Scene data: the weapon models in the hand, element WeaponAttackType - 1 (the sword, the
  // pistol, the automatic gun).
  std::vector<Ref<SceneObject>> weapons;
  float timer = 0;              // seconds since the last single attack
  bool pistolResetter = false;  // the combat reset is armed
  Ref<Interactable> currentPickup;

  void Awake() override { instance = this; }
  void Start() override;
  // Per frame: the combat steps, then Space (attack), then the P key (use, as the use button).
  void Update() override;

  // The attack button's three moments, as the HUD's.
  void Attack();
  void AttackStart();
  void AttackStop();
  // Re-reads the weapon in hand and rebuilds the attack routines; subscribed to the stats'
  // onStatsUpdate.
  void UpdateAttackState();
  // Re-picks the target creature (the nearest in range; none in range keeps the one there is);
  // creatures call it when one dies.
  void CheckCurerntTarget();
  // Shows the weapon model of attack type `num` in the hand, and no other.
  void showWeapon(int num);

  // The attack routines of the weapons.
  void KickOnce();
  void MeleeOnce();
  void ShootOnce();
  void StartShooting();
  void StopShooting();
  // The end of a blade's walk up to its target: the blow.
  void StrikeOnArrival();
  // The combat reset's per-frame step: after kCombatResetSeconds the character leaves combat.
  void ResetCombat();

  // The attack clips' events.
  void _AnimShoot();
  void _AnimStartMelee();
  void _AnimStopMelee();
  void _AnimAttackStart();
  void _AnimAttackFinish();
  void MeleeHit();
  void _AnimHit();

  void GoToPickup();
  void ArriveToPickTarget();
  void _AnimPickupAtStart();
  void _AnimPickupAtEnd();
  void _AnimMineEnd();

 private:
  // Last step of every single attack: restarts the timer, and arms the reset when it is not.
  void ArmCombatReset();
  // Retargets, and has the strafing turn toward the target, so a shot or a kick waits for the
  // turn (the clips start once "Shooting" says the character faces it).
  void AimAtTarget();
};

}  // namespace regolith
