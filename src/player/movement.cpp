#include "player/movement.h"

#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/log/log.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_agent_motion.h"
#include "core/render/camera.h"
#include "core/scene/time.h"
#include "core/ui/virtual_joystick.h"
#include "player/player_anim.h"

namespace regolith {

namespace {

using namespace player_anim;

// Below this walking direction length free walking does not turn the character.
constexpr float kTurnThreshold = 0.1f;
// Turning toward a combat target, degrees per second.
constexpr float kCombatTurnSpeed = 450;
// The look-at step leaves a smaller difference alone.
constexpr float kLookAtTolerance = 5;

Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

void Show(const Ref<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void Movement::Awake() {
  if (!anim) anim = GetComponent<AnimController>();
  if (!joystick) joystick = scene().FindObjectOfType<VirtualJoystick>();
  if (!agent) agent = GetComponent<NavAgent>();
  if (agent) {
    agent->updateRotation = false;
    agent->updatePosition = true;
  }
  onUpdate.Set(this, &Movement::MoveDefault);
  onMessage("_LootStart", &Movement::_LootStart);
  onMessage("_LootFinish", &Movement::_LootFinish);
}

// Nothing waits for the first frame: the first per-frame step is set on creation.
void Movement::Start() {}

void Movement::Update() {
  const Camera* cam = Camera::main();
  const Vec3 camForward = cam ? Flat(cam->transform().forward()).normalized() : Vec3::forward();
  const Vec3 camRight = cam ? cam->transform().right() : Vec3::right();
  if (!joystick) return;

  // The walking controls belong to the main screen: while a full-screen panel covers it (the
  // inventory, a loot view, construction mode) its stick is hidden and the keys walk nobody.
  const bool controls = joystick->gameObject().activeInHierarchy();
  const Vec2 stick = controls ? joystick->Direction() : Vec2();
  jDir = camForward * stick.y + camRight * stick.x;
  keyDir = controls ? camForward * Input::GetAxis("Vertical") + camRight * Input::GetAxis("Horizontal") : Vec3();
  if (keyDir.magnitude() > 0) jDir = keyDir;

  if (jDir.magnitude() > 0 && moveType == MoveTypes::navigation) {
    Log::Info("JDIR >>>> " + ToString(jDir));
    StopNavigateMotions();
  }
  onUpdate.Invoke();

  if (Input::GetKeyDown(KeyCode::LeftShift)) {
    Log::Info("LEFT");
    if (agent) agent->isStopped = true;
  }
}

void Movement::OnAnimatorMove() {
  const float dt = Time::deltaTime();
  if (!anim || dt <= 0) return;
  if (agent && agent->isActiveAndEnabled()) agent->SetVelocity(anim->deltaPosition() / dt);
  transform().SetRotation(anim->rootRotation());
}

// --- modes

void Movement::ChangeMoveType(MoveTypes _mType) {
  switch (_mType) {
    case MoveTypes::joystickForward: onUpdate.Set(this, &Movement::MoveDefault); break;
    case MoveTypes::joysetickLocomotion: onUpdate.Set(this, &Movement::MoveInCombat); break;
    case MoveTypes::navigation:
      if (agent && target) {
        if (agent->isStopped) agent->isStopped = false;
        agent->SetDestination(target->position());
        // Stops at the agent's own stopping distance (the game gives the player's agent the
        // Interactables' 0.5).
      }
      Log::Info("Start navigation");
      onUpdate.Set(this, &Movement::MoveNavigation);
      break;
  }
  // Leaving combat lowers the gun: the strafing steps play only while "Shooting" holds.
  if (_mType != MoveTypes::joysetickLocomotion && anim) anim->SetBool(kShootingId, false);
  moveType = _mType;
}

void Movement::StopNavigateMotions() {
  if (agent && !agent->hasPath()) agent->ResetPath();
  onUpdate.Clear();
  if (anim) {
    const std::string_view clip = anim->GetCurrentClipName(0);
    if (clip == kLootClip) anim->SetBool(kIsLootId, false);
    if (clip == kMiningClip) {
      Show(pick, false);
      PutBackPistol();
      anim->SetInteger(kMineId, 0);
    }
  }
  ChangeMoveType(MoveTypes::joystickForward);
}

// --- poses

void Movement::StartPickUp() {
  if (anim) {
    anim->CrossFadeInFixedTime(kPickUpStateId, 0.1f, 0, 0);
    anim->Update(0);
  }
  onUpdate.Set(this, &Movement::LookAtTarget);
}

void Movement::StartLoot() {
  if (anim) {
    anim->CrossFadeInFixedTime(kLootStateId, 0.1f, 0, 0);
    anim->Update(0);
  }
  onUpdate.Set(this, &Movement::LookAtTarget);
}

void Movement::StartMine() {
  Show(pick, true);
  // The gun in the hand makes room for the pick, and comes back when mining ends.
  if (pistol && pistol->activeSelf()) {
    Show(pistol, false);
    pistolPutAway_ = true;
  }
  if (anim) anim->SetInteger(kMineId, 1);
  onUpdate.Set(this, &Movement::LookAtTarget);
}

void Movement::EndMine() {
  Show(pick, false);
  PutBackPistol();
  if (anim) anim->SetInteger(kMineId, 0);
}

void Movement::PutBackPistol() {
  if (pistolPutAway_) Show(pistol, true);
  pistolPutAway_ = false;
}

// The loot clip's moments are the use action's, as the pickup clip's are: PlayerControl, on
// this object, handles them.
void Movement::_LootStart() { gameObject().SendMessage("_AnimPickupAtStart"); }
void Movement::_LootFinish() { gameObject().SendMessage("_AnimPickupAtEnd"); }

// --- the per-frame steps

void Movement::MoveDefault() {
  const Vec3 forward = transform().forward();
  float angle = Vec3::Angle(forward, jDir);
  if (Vec3::Cross(forward, jDir).y < 0) angle = -angle;
  if (anim) {
    anim->SetFloat(kInputMagnitudeId, jDir.magnitude());
    anim->SetFloat(kRawInputAngleId, angle);
  }
  if (jDir.magnitude() > kTurnThreshold) transform().SetRotation(Quat::LookRotation(jDir));
}

void Movement::MoveInCombat() {
  const Quat r = transform().rotation();
  const Vec3 local = Quat(r.x, -r.y, r.z, r.w) * jDir;
  if (anim) {
    anim->SetFloat(kInputMagnitudeId, jDir.magnitude());
    anim->SetFloat(kXId, local.x);
    anim->SetFloat(kZId, local.z);
  }
  const bool aimed = RotateToEnemy();
  if (anim) anim->SetBool(kShootingId, aimed);
}

bool Movement::RotateToEnemy() {
  if (!target) return true;
  const Quat look = Quat::LookRotation(target->position() - transform().position());
  const Quat yaw(0, look.y, 0, look.w);
  const Quat turned = Quat::RotateTowards(transform().rotation(), yaw, kCombatTurnSpeed * Time::deltaTime());
  transform().SetRotation(turned);
  return (turned * Quat::Inverse(yaw)).y < 0.1f;
}

void Movement::MoveNavigation() {
  if (!agent) return;
  // Done where the agent stops asking to move: within its arrival tolerance of the stopping
  // distance. Walked by root motion, the agent is never snapped onto the stopping point, so a
  // strict test could miss it by a hair and leave the walk waiting for ever.
  const float done = agent->stoppingDistance + NavAgentMotion::kArriveTolerance;
  if (agent->remainingDistance() <= done && !agent->pathPending()) {
    if (anim) anim->SetBool(kIsLootId, true);
    onUpdate.Clear();
    onArrived.Invoke();
    if (anim) anim->SetFloat(kInputMagnitudeId, 0);
    return;
  }
  const Vec3 v = Flat(agent->desiredVelocity());
  transform().SetRotation(v.sqrMagnitude() > 0 ? Quat::LookRotation(v) : Quat::identity());
  if (anim) anim->SetFloat(kInputMagnitudeId, v.magnitude());
}

void Movement::LookAtTarget() {
  if (!target) {
    onUpdate.Clear();
    return;
  }
  const Quat to = Quat::LookRotation(target->position() - transform().position());
  if (Quat::Angle(transform().rotation(), to) > kLookAtTolerance)
    transform().SetRotation(Quat::RotateTowards(transform().rotation(), to, rotationSpeed * Time::deltaTime()));
}

}  // namespace regolith
