#include "creatures/worm.h"

#include "core/animation/anim_controller.h"
#include "core/log/log.h"
#include "core/scene/random.h"
#include "core/scene/time.h"
#include "player/character_stats.h"

namespace regolith {

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

const char* ToString(wormStates state) {
  switch (state) {
    case wormStates::hidden: return "hidden";
    case wormStates::spawned: return "spawned";
    case wormStates::attack: return "attack";
    case wormStates::dead: return "dead";
  }
  return "hidden";
}

// --- worm_control

void worm_control::Start() {
  if (Worm) animator = Worm->GetComponent<AnimController>();
  stats_ = GetComponent<CharacterStats>();
  state = wormStates::hidden;
  SetActive(Worm, false);
  SetActive(SpawnFX, false);
  ListForDefences(false);
  TakePlayer();
}

void worm_control::ListForDefences(bool out) {
  CharacterStats* stats = stats_.get();
  if (!stats) return;
  CreatureRoster& roster = CreatureRoster::Of(scene());
  // The stats join the roster themselves when enabled on a tagged object; the body decides
  // only whether a worm that may be listed is.
  if (out && stats->isActiveAndEnabled() && gameObject().CompareTag(kEnemyTag))
    roster.Join(stats);
  else if (!out)
    roster.Leave(stats);
}

bool worm_control::TakePlayer() {
  if (PlayerTransform) return true;
  // The player may come after the worm (a wave copies worms into a running scene, a test
  // places the player late): ask again until there is one.
  if (PlayerManager* manager = PlayerManager::instance.get()) PlayerTransform = manager->player;
  return static_cast<bool>(PlayerTransform);
}

void worm_control::Update() {
  if (!TakePlayer()) return;
  const Vec3 player = PlayerTransform->position();
  switch (state) {
    case wormStates::hidden:
      if (Vec3::Distance(transform().position(), player) < Radius.x) Emerge();
      break;
    case wormStates::spawned: FacePlayerAndStrike(player); break;
    case wormStates::attack:
    case wormStates::dead: break;
  }
}

void worm_control::Emerge() {
  // The first strike's time is the bare draw, not added to the clock: in a game that has run
  // longer than AttackTime.y the worm strikes as soon as it is out.
  attackTimer = Random::Range(AttackTime.x, AttackTime.y);
  SetActive(Worm, true);
  SetActive(SpawnFX, true);
  ListForDefences(true);
  if (animator) animator->SetBool(worm_anim::kHideId, false);
  state = wormStates::spawned;
}

void worm_control::FacePlayerAndStrike(const Vec3& player) {
  Vec3 h = player - transform().position();
  h.y = 0;
  const float m = h.magnitude();
  if (m > 0) {
    const Quat facing = Quat::LookRotation(h, Vec3::up());
    transform().SetRotation(Quat::RotateTowards(transform().rotation(), facing, Time::deltaTime() * RotationSpeed));
  }
  if (attackTimer < Time::time()) {
    if (animator) animator->SetTrigger(worm_anim::kAttackId);
    attackTimer = Time::time() + Random::Range(AttackTime.x, AttackTime.y);
  }
  if (m > Radius.y) {
    // The body stays out until the sinking animation ends (Hide).
    if (animator) animator->SetBool(worm_anim::kHideId, true);
    state = wormStates::hidden;
  }
}

void worm_control::Damage() {
  if (animator) animator->SetTrigger(worm_anim::kDamageId);
}

void worm_control::Die() {
  state = wormStates::dead;
  if (animator) animator->SetTrigger(worm_anim::kDeathId);
}

void worm_control::Hide() {
  Log::Info("HIDE");
  state = wormStates::hidden;
  SetActive(Worm, false);
  SetActive(SpawnFX, false);
  ListForDefences(false);
}

void worm_control::Spawned() {
  // The emerging animation also ends when the worm dies during it; a dead worm stays dead.
  if (state == wormStates::dead) return;
  state = wormStates::spawned;
  Log::Info("SPAWNED");
}

// --- worm_animator_behaviour

void worm_animator_behaviour::OnStateExit(AnimController& controller, const AnimStateInfo& info, int /*layer*/) {
  auto* worm = controller.GetComponentInParent<worm_control>();
  if (!worm) {
    Log::Info("hmm... what the fuck?");
    return;
  }
  if (info.IsName(worm_anim::kHideStateId))
    worm->Hide();
  else if (info.IsName(worm_anim::kEmergeStateId))
    worm->Spawned();
}

// --- WormHeadDamager

void WormHeadDamager::Start() {
  TakePlayer();
  worm_ = GetComponentInParent<worm_control>();
  if (worm_) wormStats_ = worm_->GetComponent<CharacterStats>();
}

bool WormHeadDamager::TakePlayer() {
  if (!player)
    if (PlayerManager* manager = PlayerManager::instance.get()) player = manager->player;
  return static_cast<bool>(player);
}

void WormHeadDamager::Update() {
  if (!TakePlayer()) return;
  const Vec3 p = player->position();
  dist = Vec3::Distance(p, transform().position());
  const bool touching = dist < kReach || (spine && Vec3::Distance(p, spine->position()) < kReach);
  if (!touching) return;
  // Only a worm that is out and alive bites: not one sinking away, not a dead body.
  if (worm_ && worm_->state != wormStates::spawned) return;
  if (wormStats_ && wormStats_->dead) return;
  if (Time::time() > lastDamageTime + kInterval) Damage();
}

void WormHeadDamager::Damage() {
  lastDamageTime = Time::time();
  PlayerManager* manager = PlayerManager::instance.get();
  SceneObject* target = manager ? manager->player.get() : nullptr;
  if (auto* stats = target ? target->GetComponent<PlayerStats>() : nullptr) stats->TakeDamage(kDamage);
}

}  // namespace regolith
