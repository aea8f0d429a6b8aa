#include "creatures/enemy_movement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/character_controller.h"
#include "core/physics/collider.h"
#include "core/scene/random.h"
#include "core/scene/time.h"
#include "creatures/creature_anim.h"
#include "player/character_stats.h"

namespace regolith {

namespace {

using namespace creature_anim;

// A rolling approach stops this far from the player, then walks the rest of the way.
constexpr float kRollStoppingDistance = 1.5f;
// The strike still lands this far beyond the striking distance; a leg this far beyond the
// agent's stopping distance.
constexpr float kStrikeReach = 0.1f;
constexpr float kLegReach = 0.4f;
// The path is planned again when the player has moved from where it ends by more than this, or
// by this share of the creature's distance to the player (a far creature's path only has to
// lead the right way), so a chase of many creatures plans a few paths a frame, not one each.
constexpr float kReplanDistance = 0.25f;
constexpr float kReplanShare = 0.1f;
// Near the player a walking creature steps aside from the others (see Separation).
constexpr float kCrowdRadius = 2.5f;
constexpr float kPersonalSpace = 1.1f;
constexpr float kStepAsideSpeed = 4.0f;  // metres a second, at no room at all
constexpr float kFlinchInterval = 1.0f;  // seconds between two hit reactions at least
constexpr float kRoomToStrike = 0.65f;   // no other creature nearer than this: room to strike

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

// The farthest a collider's shape gets from its object's origin, whatever way the object turns.
float Reach(const Collider& c) {
  const ColliderShape shape = c.worldShape();
  const float centre = Vec3::Distance(shape.position, c.transform().position());
  if (shape.kind == ColliderShape::Kind::Box) return centre + shape.halfExtents.magnitude();
  return centre + shape.radius + shape.halfSegment;
}

// The living creatures near the player this frame, for the chasers there to keep out of each
// other's way: made by the first that asks in a frame, from the roster (scene state, so it goes
// with the scene). Beyond the crowd's radius nobody asks, so only a few compare with a few.
struct ChaseCrowd {
  struct Member {
    const CharacterStats* stats;
    Vec3 position;
  };
  int64_t frame = -1;
  std::vector<Member> members;

  const std::vector<Member>& Near(Scene& scene, const Vec3& player) {
    if (frame == Time::frameCount()) return members;
    frame = Time::frameCount();
    members.clear();
    const float reach = kCrowdRadius + kPersonalSpace;
    for (const Ref<CharacterStats>& c : CreatureRoster::Of(scene).creatures) {
      const CharacterStats* other = c.get();
      if (!other || other->dead) continue;
      const Vec3 at = other->transform().position();
      if (Flat(at - player).sqrMagnitude() <= reach * reach) members.push_back({other, at});
    }
    return members;
  }
};

}  // namespace

const char* ToString(ChaseState state) {
  switch (state) {
    case ChaseState::Idle: return "Idle";
    case ChaseState::Roll: return "Roll";
    case ChaseState::Follow: return "Follow";
    case ChaseState::Attack: return "Attack";
  }
  return "Idle";
}

// --- SpiderLeg

void SpiderLeg::Start() {
  coll = GetComponent<Collider>();
  if (PlayerManager::instance && PlayerManager::instance->player)
    player = PlayerManager::instance->player->GetComponent<Collider>();
  if (coll && player) reach_ = Reach(*coll) + Reach(*player);
}

void SpiderLeg::Update() {
  timer += Time::deltaTime();
  if (timer < damageDelay || !coll || !player || !Touching()) return;
  timer = 0;
  if (!onIntersect.empty()) onIntersect.Invoke();
}

bool SpiderLeg::Touching() const {
  const Vec3 apart = coll->transform().position() - player->transform().position();
  if (std::abs(apart.x) > reach_ || std::abs(apart.y) > reach_ || std::abs(apart.z) > reach_) return false;
  return coll->bounds().Intersects(player->bounds());
}

// --- ChaseMovement

void ChaseMovement::Start() {
  agent = GetComponent<NavAgent>();
  anim = GetComponent<AnimController>();
  stats = GetComponent<EnemyStats>();
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  if (player) pStats = player->GetComponent<PlayerStats>();
  if (agent) {
    agent->SetEnabled(true);
    agent->updateRotation = false;  // the chase turns the body
  }
  onMessage(std::string(kAttackEvent), &ChaseMovement::_AnimAttack);
  if (stats) stats->onHit.Add(this, &ChaseMovement::Flinch);
  Begin();
}

void ChaseMovement::Update() {
  if (!onUpdate.empty()) onUpdate.Invoke();
}

void ChaseMovement::OnAnimatorMove() {
  if (Dead()) {
    LayToRest();
    return;
  }
  const float dt = Time::deltaTime();
  if (!anim || dt <= 0) return;
  // The clips move the body through its agent, which keeps it on the mesh; a disabled agent
  // (striking) leaves it where it stands.
  if (agent && agent->isActiveAndEnabled()) agent->SetVelocity(anim->deltaPosition() / dt + Separation());
  transform().SetRotation(anim->rootRotation());
}

void ChaseMovement::StartFollow() {
  if (Dead()) return;
  if (agent) agent->SetEnabled(true);
  FollowStep();
}

void ChaseMovement::FollowStep() { SetStep(this, &ChaseMovement::MoveNavDirection, ChaseState::Follow); }

void ChaseMovement::MoveNavDirection() {
  if (Dead()) {
    ClearStep();
    return;
  }
  Chase();
  if (AgentStopping()) {
    if (!Crowded()) {
      Arrive();
      return;
    }
    // In reach but pressed against another creature: it stands, facing the player, while
    // Separation slides it aside, and strikes once there is room.
    if (anim) anim->SetFloat(kRotationId, 0);
    SetWalking(false);
    if (player) TurnToward(Flat(player->position() - transform().position()));
    return;
  }
  velocity = agent ? agent->desiredVelocity() : Vec3::zero();
  Move();
}

void ChaseMovement::Arrive() {
  SetStep(this, &ChaseMovement::RotationToPlayer, ChaseState::Attack);
  if (anim) {
    anim->SetBool(kWalkForwardId, false);
    anim->SetBool(attackParam_, true);
  }
  if (agent) agent->SetEnabled(false);
}

void ChaseMovement::RotationToPlayer() {
  if (Dead() || !player) return;
  const Vec3 h = Flat(player->position() - transform().position());
  TurnToward(h);
  if (h.magnitude() > attackDist) StartFollow();
}

void ChaseMovement::RotationNavigate() {
  if (Dead()) return;
  Vec3 d = AgentStopping() && player ? player->position() - transform().position()
                                     : (agent ? agent->desiredVelocity() : Vec3::zero());
  // Between plans (or short of a goal the mesh cannot reach) the agent asks for no velocity: the
  // creature heads for the player itself.
  if (Flat(d).sqrMagnitude() < 1e-8f && player) d = player->position() - transform().position();
  TurnToward(Flat(d));
}

bool ChaseMovement::AgentStopping() const { return agent && player && DistanceToPlayer() <= agent->stoppingDistance; }

void ChaseMovement::_AnimAttack() {
  if (Dead() || !player) return;
  if (DistanceToPlayer() > attackDist + kStrikeReach) {
    StartFollow();
    return;
  }
  if (pStats) pStats->TakeDamage(static_cast<float>(DrawDamage()));
}

void ChaseMovement::Flinch() {
  // A striking creature shrugs hits off, and a flinch plays at most once a second, so a rapid
  // gun does not keep a creature from ever striking.
  if (!anim || state_ == ChaseState::Attack || Time::time() < lastFlinch_ + kFlinchInterval) return;
  lastFlinch_ = Time::time();
  anim->SetTrigger(kHitId);
}

int ChaseMovement::DrawDamage() const { return static_cast<int>(std::trunc(Random::Range(damageMin, damageMax))); }

void ChaseMovement::ClearStep() {
  onUpdate.Clear();
  state_ = ChaseState::Idle;
}

void ChaseMovement::Chase() {
  if (!agent || !player) return;
  const Vec3 goal = player->position();
  const float tolerance = std::max(kReplanDistance, kReplanShare * DistanceToPlayer());
  if (hasPlan_ && agent->hasPath() && (goal - planned_).sqrMagnitude() <= tolerance * tolerance) return;
  hasPlan_ = agent->SetDestination(goal);
  planned_ = goal;
}

void ChaseMovement::TurnToward(const Vec3& direction) {
  if (direction.sqrMagnitude() < 1e-8f) return;  // nowhere to face: keep the heading
  const Quat to = Quat::LookRotation(direction);
  transform().SetRotation(Quat::RotateTowards(transform().rotation(), to, Time::deltaTime() * rotationSpeed));
}

Vec3 ChaseMovement::Separation() const {
  if (!player || (state_ != ChaseState::Follow && state_ != ChaseState::Roll)) return Vec3::zero();
  const Vec3 here = transform().position();
  const Vec3 toPlayer = Flat(player->position() - here);
  if (toPlayer.sqrMagnitude() > kCrowdRadius * kCrowdRadius) return Vec3::zero();
  const Vec3 ahead = toPlayer.normalized();
  Vec3 push;
  for (const ChaseCrowd::Member& other : scene().State<ChaseCrowd>().Near(scene(), player->position())) {
    if (other.stats == stats.get()) continue;
    const Vec3 away = Flat(here - other.position);
    const float d = away.magnitude();
    if (d >= kPersonalSpace) continue;
    // Away from the other and round it: one straight in the way is passed on the right, and
    // one wedged between two backs out to find room.
    Vec3 side = away - ahead * Vec3::Dot(away, ahead);
    side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vec3::Cross(Vec3::up(), ahead);
    const Vec3 from = d > 1e-4f ? away / d : -ahead;
    push += (from + side).normalized() * ((kPersonalSpace - d) / kPersonalSpace);
  }
  return push * kStepAsideSpeed;
}

bool ChaseMovement::Crowded() const {
  if (!player) return false;
  const Vec3 here = transform().position();
  for (const ChaseCrowd::Member& other : scene().State<ChaseCrowd>().Near(scene(), player->position()))
    if (other.stats != stats.get() && Flat(here - other.position).sqrMagnitude() < kRoomToStrike * kRoomToStrike)
      return true;
  return false;
}

void ChaseMovement::LayToRest() {
  if (laidToRest_) return;
  laidToRest_ = true;
  if (agent) agent->SetEnabled(false);
  if (auto* body = GetComponent<CharacterController>()) body->SetEnabled(false);
}

bool ChaseMovement::Dead() const { return stats && stats->dead; }

void ChaseMovement::SetWalking(bool walking) {
  if (!anim) return;
  anim->SetBool(kWalkForwardId, walking);
  anim->SetBool(attackParam_, false);
}

float ChaseMovement::DistanceToPlayer() const {
  return player ? Vec3::Distance(transform().position(), player->position()) : 0.0f;
}

// --- EnemyMovement

void EnemyMovement::Begin() {
  attackParam_ = kAttackId;
  if (agent) agent->stoppingDistance = startRoll ? kRollStoppingDistance : attackDist;
  if (followPlayerAtStart)
    StartFollow();
  else if (stats)
    stats->onHit.Add(static_cast<ChaseMovement*>(this), &ChaseMovement::StartFollow);
  for (const Ref<SpiderLeg>& leg : legs)
    if (leg) leg->onIntersect.Add(this, &EnemyMovement::LegHit);
}

void EnemyMovement::Update() {
  ChaseMovement::Update();
  if (trashGroup == 0) return;  // none of the keys below can match
  if (Input::GetKeyDown(KeyCode::Alpha1) && trashGroup == 1) StartFollow();
  if (Input::GetKeyDown(KeyCode::Alpha2) && trashGroup == 2) StartFollow();
  if (Input::GetKeyDown(KeyCode::Alpha3) && trashGroup == 3) StartFollow();
}

void EnemyMovement::FollowStep() {
  // A roll under way is the approach: waking again (the sensor, a hit) lets it roll on, so it
  // still ends where the roll's stopping distance and flag are put back.
  if (state() == ChaseState::Roll) return;
  if (!startRoll) {
    ChaseMovement::FollowStep();
    return;
  }
  startRoll = false;
  if (anim) anim->SetBool(kRollId, true);
  SetStep(this, &EnemyMovement::MoveRoll, ChaseState::Roll);
}

void EnemyMovement::MoveRoll() {
  if (Dead()) {
    ClearStep();
    return;
  }
  Chase();
  if (AgentStopping()) {
    if (agent) agent->stoppingDistance = attackDist;
    if (anim) anim->SetBool(kRollId, false);
    Arrive();
    return;
  }
  velocity = agent ? agent->desiredVelocity() : Vec3::zero();
  Move();
}

void EnemyMovement::Arrive() {
  if (anim) anim->SetBool(kRollId, false);
  ChaseMovement::Arrive();
}

void EnemyMovement::Move() {
  if (Dead() || !anim) return;
  Vec3 v = velocity;
  if (Flat(v).sqrMagnitude() < 1e-8f && player) v = Flat(player->position() - transform().position());
  const Vec3 forward = transform().forward();
  const float a = Vec3::Angle(forward, v);
  const float s = Vec3::Cross(forward, v).y;
  if (validMoveAngle > a) {
    anim->SetFloat(kRotationId, 0);
    RotationNavigate();
    SetWalking(true);
  } else {
    // The turn clip's root motion turns the body; the chase does not.
    anim->SetFloat(kRotationId, s < 0 ? -a : a);
    SetWalking(false);
  }
}

void EnemyMovement::LegHit() {
  if (Dead() || !player) return;
  if (agent && DistanceToPlayer() <= agent->stoppingDistance + kLegReach) {
    if (pStats) pStats->TakeDamage(static_cast<float>(DrawDamage()));
  } else {
    StartFollow();
  }
}

// --- EnemySerpentMovement

void EnemySerpentMovement::Begin() {
  attackParam_ = kAttack1Id;
  if (agent) agent->stoppingDistance = attackDist;
  if (stats) stats->onHit.Add(static_cast<ChaseMovement*>(this), &ChaseMovement::StartFollow);
}

void EnemySerpentMovement::Move() {
  if (Dead() || !anim) return;
  anim->SetFloat(kRotationId, 0);
  RotationNavigate();
  SetWalking(true);
}

}  // namespace regolith
