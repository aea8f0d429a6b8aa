#pragma once
// PlayerController: the player's older tap-to-target controller. A tap on something usable
// focuses it (`target`), a tap on the ground walks the character there, and a creature handed to
// StartTrackCurrentEnemy is walked up to and faced while the shot animation event (`ShootEvent`,
// relayed by AnimEvents) hits it. It keeps its own bookkeeping of the weapon in hand (muzzle
// point, flash, sound, reach) from the inventory's change notification.
//
// Two ways it runs, chosen by the preference "tapToMove" (`TapToMoveSetting`):
//   off (the default): Movement and PlayerControl drive the character; this controller only runs
//     the vertical step and fires the shot of the ShootEvent event. It never moves the player.
//   on: besides that, taps on the world (while the main screen's controls show) walk the player
//     and track creatures. The walks are Movement's own navigation walks toward a point object
//     this controller owns (or toward the creature), so the agent is only ever driven by
//     Movement's root motion; the stick, the use button or combat taking Movement over ends the
//     tap's walk and its tracking.
//
// Gravity: the navigation agent carries the body and holds it to the mesh, which is the ground.
// While it does, the controller counts as grounded and the vertical step is kept in `vSpeed` and
// `moveDirection` only; the capsule is moved by it only when no agent carries the body (no agent,
// disabled, or off the mesh), so the step never fights the agent.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/audio/audio_clip.h"
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/layers.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"
#include "persistence/game_settings.h"

namespace regolith {

class AnimController;
class AudioSource;
class Camera;
class CharacterController;
class InvManager;
class Interactable;
class Movement;
class NavAgent;
class PLAnim2;
class PlayerAnimator;
class VirtualJoystick;

using OnMainUIUpdate = CallbackList;
using OnEnemyInRange = CallbackList;

// The preference that turns tap-to-move on ("on") or off (anything else, or missing).
inline constexpr std::string_view kTapToMovePreference = GameSettings::kTapToMoveKey;

class PlayerController : public Behaviour {
 public:
  static inline Ref<PlayerController> instance;

  // Whether the stored preference turns tap-to-move on; SetTapToMoveSetting stores it.
  static bool TapToMoveSetting();
  static void SetTapToMoveSetting(bool on);

  Ref<Interactable> target;
  Ref<Camera> cam;
  Ref<CharacterController> controller;
  Ref<PlayerAnimator> pAnim;
  Ref<InvManager> manager;
  Vec3 moveDirection;
  float rotationSpeed = 12;
  float moveSpeed = 4;
  float walkSpeed = 2;
  float runSpeed = 4;
  float walkRotSpeed = 3;
  float runRotSpeed = 12;
  Ref<VirtualJoystick> joystick;
  float gravity = 9.8f;
  float vSpeed = 0;
  Ref<Interactable> enemy;
  bool inCombat = false;
  OnMainUIUpdate onMainUIUpdate;
  OnEnemyInRange onEnemyInRange;
  TemplateId muzzleTemplate;
  Ref<AudioSource> audioSource;
  Ref<SceneObject> muzzle;
  std::string audioClip;                    // the current weapon's sound, by clip name (see `sounds`)
  std::array<Ref<SceneObject>, 4> muzzles;  // scene data: by WeaponAttackType
  int attackType = -1;
  LayerMask movementMask = LayerMask::Everything();  // scene data; the tap ray does not use it
  Ref<NavAgent> agent;

  // The weapon sounds by clip name (scene data): what `audioClip` names is played from here.
  std::map<std::string, AudioClipPtr, std::less<>> sounds;
  // How near a tracked creature must be to count as within reach: the weapon's attack distance,
  // or the agent's own stopping distance with no weapon (worked out by updateAttackType). The
  // agent's stopping distance itself is left alone: the use walks need theirs.
  float stoppingDistance = 0.5f;
  // Tap-to-move only: seconds between shots at a creature within reach and faced.
  float shotInterval = 1;
  bool tapToMove = false;  // read from the preference on the first frame; SetTapToMove changes it

  // Turns tap-to-move on or off at once (the settings screen). Off ends a tap's walk and its
  // tracking where they stand, so the stick and the buttons have the character to themselves.
  void SetTapToMove(bool on);

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartTrackCurrentEnemy(Interactable* newEnemy);
  void StartAttack() {}
  void Shoot();
  void PickTarget(Interactable* inter);
  void setFocus(Interactable* newFocus);
  void removeFocus();
  void SwitchRunWalk();
  bool isRunning() const;
  void updateAttackType();
  void CheckMouse();
  bool lookAtEnemy();
  void lookAtTarget();

  // Whether a walk of this controller's (to a tapped point or a creature) is under way.
  bool walking() const { return walking_; }

 private:
  void ApplyGravity();
  void Track();
  bool WithinReach() const;
  void TurnToward(const Vec3& point);
  void WalkTo(SceneObject& goal);
  void OnWalkArrived();
  bool MovementWalksForUs() const;
  void EndWalk();
  void ShootWhenReady();
  bool ControlsShown() const;

  Ref<Movement> movement_;
  Ref<SceneObject> tapPoint_;  // the goal of a walk to a tapped point on the ground
  bool walking_ = false;
  bool arrived_ = false;
  float nextShot_ = 0;  // game time of the next tap-to-move shot
};

// Relays the player's animation events to the controller: "IdleStarting" sets the animation
// trigger of that name, "ShootEvent" fires the controller's shot. On the animated object (the
// player object in this game).
class AnimEvents : public Behaviour {
 public:
  Ref<AnimController> anim;
  Ref<PlayerController> pController;

  void Awake() override;
  void IdleStarting();
  void ShootEvent();
};

// Markers with no behaviour of their own, kept on the player for what finds them.
class PlayerAnimator : public Behaviour {};
class PLAnim2 : public Behaviour {};
class RafDollController : public Behaviour {};

}  // namespace regolith
