#pragma once
// Movement: moves and turns the player character. Position comes from the animation's root
// motion, fed into the character's NavAgent so that the character stays on the navigation mesh;
// the game decides only the facing and the animation parameters that select and blend the
// walking clips. At most one per-frame step is active: free walking by the joystick or keys,
// strafing toward a target in combat, walking to a target by navigation, or turning toward a
// target during a pickup, loot or mining pose. Joystick input during navigation returns to free
// walking.
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class AnimController;
class NavAgent;
class PlayerStats;
class VirtualJoystick;

enum class MoveTypes : int { joystickForward = 0, joysetickLocomotion = 1, navigation = 2 };

class Movement : public Behaviour {
 public:
  Ref<AnimController> anim;
  Ref<VirtualJoystick> joystick;
  Ref<NavAgent> agent;
  Vec3 jDir;
  Vec3 keyDir;
  Ref<PlayerStats> pStats;
  float rotationSpeed = 160;
  MoveTypes moveType = MoveTypes::joystickForward;
  CallbackList onUpdate;    // the active per-frame step
  CallbackList onArrived;   // run when a navigation walk arrives
  Ref<SceneObject> pick;    // the pick in the hand (hidden normally)
  Ref<SceneObject> pistol;  // the gun in the hand
  Ref<SceneObject> target;

  void SetTarget(SceneObject* t) { target = t; }

  void Awake() override;
  void Start() override;
  void Update() override;
  bool HandlesRootMotion() const override { return true; }
  void OnAnimatorMove() override;

  void ChangeMoveType(MoveTypes _mType);
  void StopNavigateMotions();
  void StartPickUp();
  void StartLoot();
  void StartMine();
  void EndMine();
  void _LootStart();
  void _LootFinish();

  // The per-frame steps (public so that callers can compare the active one).
  void MoveDefault();
  void MoveInCombat();
  void MoveNavigation();
  void LookAtTarget();
  bool RotateToEnemy();

 private:
  void PutBackPistol();
  bool pistolPutAway_ = false;  // StartMine hid the gun to hold the pick
};

}  // namespace regolith
