#include "player/player_controller.h"

#include <string>

#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/input/input.h"
#include "core/log/log.h"
#include "core/math/quat.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/character_controller.h"
#include "core/physics/collider.h"
#include "core/physics/physics.h"
#include "core/render/camera.h"
#include "core/scene/random.h"
#include "core/scene/time.h"
#include "core/storage/preference_store.h"
#include "core/ui/event_system.h"
#include "core/ui/virtual_joystick.h"
#include "items/inv_manager.h"
#include "player/creature_stats.h"
#include "player/interactable.h"
#include "player/movement.h"

namespace regolith {

namespace {

// The tap ray's length.
constexpr float kTapDistance = 100;
// Layers a tap passes through: sensors marked for it and the construction camera's catch plane.
constexpr LayerMask kTapMask = ~(LayerMask::Of(kIgnoreRaycastLayer) | LayerMask::Of(kCamCubeLayer));
// A turn toward a point goes this fraction of the way per second.
constexpr float kTurnRate = 3;
// Facing counts below this many degrees left to turn.
constexpr float kFacedDegrees = 1;
// Damage of one shot: a whole number from 15 to 34.
constexpr int kShotDamageMin = 15;
constexpr int kShotDamageEnd = 35;  // excluded
// A creature that moved less than this since the last walk toward it is not walked to again:
// the walk ended as near as the mesh lets the player come.
constexpr float kRetrackDistance = 0.5f;
// A walk by root motion ends within the agent's arrival tolerance of its stopping point, and
// may coast a little either way as the walk blends out: reach allows for it.
constexpr float kReachSlack = 0.1f;

bool IsCreature(const Interactable& inter) { return inter.stats || inter.gameObject().CompareTag(kEnemyTag); }

bool IsUnder(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

bool PlayerController::TapToMoveSetting() { return PreferenceStore::GetString(kTapToMovePreference) == "on"; }

void PlayerController::SetTapToMoveSetting(bool on) {
  PreferenceStore::SetString(kTapToMovePreference, on ? "on" : "off");
  PreferenceStore::Save();
}

void PlayerController::Start() {
  cam = Camera::main();
  controller = GetComponent<CharacterController>();
  pAnim = GetComponent<PlayerAnimator>();
  manager = InvManager::instance;
  joystick = scene().FindObjectOfType<VirtualJoystick>();
  audioSource = GetComponent<AudioSource>();
  // The agent is Movement's too: it stays enabled (Movement's root motion walks on it), and this
  // controller reaches it only through Movement's navigation walks.
  agent = GetComponent<NavAgent>();
  movement_ = GetComponent<Movement>();
  if (agent) stoppingDistance = agent->stoppingDistance;
  if (InvManager* m = manager.get()) m->OnInvChangedCallback.Add(this, &PlayerController::updateAttackType);
  updateAttackType();
  inCombat = false;
  tapToMove = TapToMoveSetting();
}

void PlayerController::SetTapToMove(bool on) {
  if (on == tapToMove) return;
  tapToMove = on;
  if (on) return;
  if (MovementWalksForUs()) {
    movement_->StopNavigateMotions();
    if (agent) agent->ResetPath();
  }
  EndWalk();
  inCombat = false;
  enemy = nullptr;
}

void PlayerController::OnDestroy() {
  if (tapPoint_) scene().Destroy(tapPoint_.get());
}

void PlayerController::Update() {
  ApplyGravity();
  if (tapToMove) CheckMouse();
  Track();
  if (!onEnemyInRange.empty()) onEnemyInRange.Invoke();
}

// --- the vertical step

void PlayerController::ApplyGravity() {
  const float dt = Time::deltaTime();
  const NavAgent* a = agent.get();
  const bool carried = a && a->isActiveAndEnabled() && a->isOnNavMesh();
  CharacterController* body = controller.get();
  if (carried || (body && body->isGrounded())) vSpeed = 0;
  vSpeed -= gravity * dt;
  moveDirection = Vec3(0, vSpeed, 0);
  // Carried by the agent, the body stands on the mesh: a move of the capsule would only be
  // undone by the navigation step (and could push the body out of a wall the agent hugs).
  if (!carried && body && body->isActiveAndEnabled()) body->Move(moveDirection * dt);
}

// --- tracking a creature, and the walks of taps

void PlayerController::StartTrackCurrentEnemy(Interactable* newEnemy) {
  if (!newEnemy) return;
  inCombat = true;
  enemy = newEnemy;
  // With tap-to-move off the character belongs to Movement and PlayerControl: nothing walks.
  if (tapToMove) WalkTo(newEnemy->gameObject());
}

void PlayerController::Track() {
  if (!tapToMove || !movement_) return;
  if (walking_) {
    if (enemy) target = enemy;
    if (arrived_) {
      walking_ = false;  // Movement stopped the walk at the end of its path
    } else if (!MovementWalksForUs()) {
      // The stick, the use button or combat took Movement over: the tap's order is over.
      walking_ = false;
      inCombat = false;
      enemy = nullptr;
    } else if (inCombat && WithinReach()) {
      EndWalk();
      movement_->StopNavigateMotions();
      if (agent) agent->ResetPath();
    }
    return;
  }
  if (!inCombat) return;
  Interactable* e = enemy.get();
  const bool idle =
      movement_->onUpdate.empty() ||
      (movement_->onUpdate.Contains(movement_.get(), &Movement::MoveDefault) && movement_->jDir.sqrMagnitude() == 0);
  if (!e || (e->stats && e->stats->dead) || !idle) {
    // Gone, dead, or the player took the character back: tracking ends.
    inCombat = false;
    enemy = nullptr;
    return;
  }
  if (WithinReach()) {
    if (lookAtEnemy()) ShootWhenReady();
  } else if (tapPoint_ && Vec3::Distance(e->transform().position(), tapPoint_->position()) < kRetrackDistance) {
    inCombat = false;  // as near as it gets: the walk there ended short of reach
    enemy = nullptr;
  } else {
    StartTrackCurrentEnemy(e);
  }
}

bool PlayerController::WithinReach() const {
  const Interactable* e = enemy.get();
  if (!e) return false;
  return Vec3::Distance(transform().position(), e->transform().position()) < stoppingDistance + kReachSlack;
}

// Movement walks to `goal` by navigation; the tap point remembers where the walk aimed, so a
// creature that has not moved since is not walked to again.
void PlayerController::WalkTo(SceneObject& goal) {
  if (!movement_) return;
  if (!tapPoint_) tapPoint_ = scene().CreateObject("TapPoint");
  tapPoint_->SetPosition(goal.position());
  movement_->SetTarget(inCombat ? &goal : tapPoint_.get());
  movement_->onArrived.Set(this, &PlayerController::OnWalkArrived);
  movement_->ChangeMoveType(MoveTypes::navigation);
  walking_ = true;
  arrived_ = false;
}

void PlayerController::OnWalkArrived() {
  arrived_ = true;
  if (movement_) movement_->onArrived.Clear();
}

bool PlayerController::MovementWalksForUs() const {
  const Movement* m = movement_.get();
  return m && m->moveType == MoveTypes::navigation &&
         m->onUpdate.Contains(movement_.get(), &Movement::MoveNavigation) &&
         m->onArrived.Contains(const_cast<PlayerController*>(this), &PlayerController::OnWalkArrived);
}

void PlayerController::EndWalk() {
  walking_ = false;
  if (movement_ && movement_->onArrived.Contains(this, &PlayerController::OnWalkArrived)) movement_->onArrived.Clear();
}

// A creature within reach and faced is shot at the shot interval, through the same event the
// shot clip sends, so the shot is the one the animation event fires.
void PlayerController::ShootWhenReady() {
  if (Time::time() < nextShot_) return;
  nextShot_ = Time::time() + shotInterval;
  gameObject().SendMessage("ShootEvent");
}

bool PlayerController::ControlsShown() const {
  // The main screen's controls show with its stick; a full-screen panel (the inventory,
  // construction mode) hides it, and taps on the world are that panel's then.
  const VirtualJoystick* stick = joystick.get();
  return !stick || stick->gameObject().activeInHierarchy();
}

// --- turning

void PlayerController::TurnToward(const Vec3& point) {
  Vec3 dir = (point - transform().position()).normalized();
  dir.y = 0;
  if (dir.sqrMagnitude() < 1e-8f) return;
  transform().SetRotation(Quat::Slerp(transform().rotation(), Quat::LookRotation(dir), kTurnRate * Time::deltaTime()));
}

bool PlayerController::lookAtEnemy() {
  const Interactable* e = enemy.get();
  if (!e) return false;
  const Vec3 point = e->transform().position();
  TurnToward(point);
  Vec3 dir = point - transform().position();
  dir.y = 0;
  if (dir.sqrMagnitude() < 1e-8f) return true;
  return Quat::Angle(transform().rotation(), Quat::LookRotation(dir.normalized())) < kFacedDegrees;
}

void PlayerController::lookAtTarget() {
  if (const Interactable* t = target.get()) TurnToward(t->transform().position());
}

// --- the shot and the weapon

void PlayerController::Shoot() {
  if (muzzleTemplate) scene().Instantiate(muzzleTemplate, muzzle ? muzzle.get() : &gameObject());
  if (AudioSource* source = audioSource.get())
    if (auto found = sounds.find(audioClip); found != sounds.end()) source->PlayOneShot(found->second);
  Interactable* e = enemy.get();
  if (!e) return;
  const int amount = Random::Range(kShotDamageMin, kShotDamageEnd);
  Log::Info("dd " + std::to_string(amount));
  CharacterStats* stats = e->GetComponent<EnemyStats>();
  if (!stats) stats = e->stats.get();  // a worm's stats are its own kind
  if (stats) stats->TakeDamage(static_cast<float>(amount));
}

void PlayerController::updateAttackType() {
  const Equipment* w = manager ? manager->GetCurrentWeapon() : nullptr;
  if (!w) {
    attackType = -1;
    stoppingDistance = agent ? agent->stoppingDistance : stoppingDistance;
    return;
  }
  muzzleTemplate = w->muzzleEffect;
  audioClip = w->audioClip;
  const int kind = static_cast<int>(w->attackType);
  muzzle =
      kind >= 0 && kind < static_cast<int>(muzzles.size()) ? muzzles[static_cast<size_t>(kind)] : Ref<SceneObject>();
  attackType = kind;
  stoppingDistance = w->attackDistance;
}

// --- focus and taps

void PlayerController::PickTarget(Interactable* inter) {
  target = inter;
  if (!inter) return;
  lookAtTarget();
  inter->Interact();
}

void PlayerController::setFocus(Interactable* newFocus) { target = newFocus; }

void PlayerController::removeFocus() { target = nullptr; }

void PlayerController::CheckMouse() {
  if (EventSystem::IsPointerOverUI() || !Input::GetMouseButtonDown(0) || !ControlsShown()) return;
  const Camera* c = cam ? cam.get() : Camera::main();
  if (!c) return;
  // The nearest thing under the pointer that is not the player's own body, nor a sensor that
  // only notices who walks through it.
  const SceneObject* hitObject = nullptr;
  Vec3 point;
  for (const RaycastHit& hit :
       Physics::RaycastAll(c->ScreenPointToRay(Input::mousePosition()), kTapDistance, kTapMask)) {
    const SceneObject* o = hit.object();
    if (!o || IsUnder(o, gameObject())) continue;
    if (hit.collider->isTrigger() && !o->GetComponentInParent<Interactable>()) continue;
    hitObject = o;
    point = hit.point;
    break;
  }
  if (!hitObject) return;
  if (Interactable* inter = hitObject->GetComponentInParent<Interactable>()) {
    target = inter;
    if (tapToMove && IsCreature(*inter)) StartTrackCurrentEnemy(inter);
    return;
  }
  target = nullptr;
  if (!hitObject->CompareTag("Ground") || !tapToMove) return;
  // A new order: whatever was tracked is let go, and the character walks to the point.
  inCombat = false;
  enemy = nullptr;
  if (!tapPoint_) tapPoint_ = scene().CreateObject("TapPoint");
  tapPoint_->SetPosition(point);
  WalkTo(*tapPoint_);
}

// --- running and walking

void PlayerController::SwitchRunWalk() {
  if (moveSpeed != runSpeed) {
    moveSpeed = runSpeed;
    rotationSpeed = runRotSpeed;
  } else {
    moveSpeed = walkSpeed;
    rotationSpeed = walkRotSpeed;
  }
  if (!onMainUIUpdate.empty()) onMainUIUpdate.Invoke();
}

bool PlayerController::isRunning() const { return moveSpeed == runSpeed; }

// --- the animation events

void AnimEvents::Awake() {
  if (!anim) anim = GetComponent<AnimController>();
  if (!pController) pController = GetComponent<PlayerController>();
  onMessage("IdleStarting", &AnimEvents::IdleStarting);
  onMessage("ShootEvent", &AnimEvents::ShootEvent);
}

void AnimEvents::IdleStarting() {
  if (anim) anim->SetTrigger("IdleStarting");
}

void AnimEvents::ShootEvent() {
  if (pController) pController->Shoot();
}

}  // namespace regolith
