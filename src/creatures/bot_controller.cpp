/*
 * Runs a scout's circuit as a cycle driven from Update: setting out raises isMoving, arrival
 * trades it for isDiscovering, and the end of the search sets out again. The two flags are never
 * both set, and nearPlayer lies across them as a hold on walking and on setting out. The agent's
 * stop flag is worked out from these flags, so they must be changed before AgentStopping is
 * called.
 */
#include "creatures/bot_controller.h"

#include <cmath>
#include <string>

#include "core/animation/anim_controller.h"
#include "core/log/log.h"
#include "core/navigation/nav_agent.h"
#include "core/scene/time.h"
#include "player/interactable.h"

namespace regolith {

namespace {

constexpr int kForwardId = AnimNameHash("Forward");
constexpr int kCanWalkId = AnimNameHash("canWalk");
constexpr int kAngleId = AnimNameHash("Angle");
constexpr int kDiscoverId = AnimNameHash("Discover");

// Up to this heading error the bot walks and steers; beyond it, it turns in place first. The
// little over 45 keeps a heading of 45 degrees on the walking side whatever the rounding.
constexpr float kWalkingAngle = 45.001f;
// How fast a walking bot turns its body toward where its agent leads, degrees a second.
constexpr float kSteerDegreesPerSecond = 100;
// Below this the agent asks for no motion.
constexpr float kStandingSpeed = 0.00001f;

}  // namespace

const char* ToString(BotController::State state) {
  switch (state) {
    case BotController::State::Idle: return "Idle";
    case BotController::State::Walking: return "Walking";
    case BotController::State::Searching: return "Searching";
    case BotController::State::Waiting: return "Waiting";
  }
  return "Idle";
}

void BotController::Start() {
  destinations.clear();
  for (SceneObject* o : scene().FindGameObjectsWithTag(kBotDestinationsTag)) destinations.emplace_back(o);
  anim = GetComponent<AnimController>();
  agent = GetComponent<NavAgent>();
  loot_ = GetComponent<LootInventory>();
  player = scene().FindWithTag("Player");
  if (agent) {
    agent->updatePosition = true;
    agent->updateRotation = true;
  }
  if (destinations.empty())
    Log::Warning("Bot \"" + gameObject().name + "\" has no waypoints (no objects tagged \"" +
                 std::string(kBotDestinationsTag) + "\"): it stands where it is");
  nextDestination();
}

void BotController::Update() {
  // WaitForPlayer runs only when the player crosses the limit, not every frame. A distance exactly
  // at the limit counts as away, so a limit of 0 never holds the bot.
  if (player) {
    const float d = Vec3::Distance(transform().position(), player->position());
    if (d < stoppingDistForPlayer && !nearPlayer)
      WaitForPlayer(true);
    else if (d >= stoppingDistForPlayer && nearPlayer)
      WaitForPlayer(false);
  }
  if (!nearPlayer && isMoving) MoveByNavigation();
  if (isDiscovering) {
    discoverTimer += Time::deltaTime();
    if (discoverTimer > discoverTime) {
      discoverTimer = 0;
      _DiscoverComplete();
    }
  }
}

// The order decides overlaps: a walk halted by the player still reports Walking, and a search
// beside the player reports Searching.
BotController::State BotController::state() const {
  if (isMoving) return State::Walking;
  if (isDiscovering) return State::Searching;
  if (nearPlayer && !destinations.empty()) return State::Waiting;
  return State::Idle;
}

int BotController::currentWaypoint() const {
  const int n = static_cast<int>(destinations.size());
  // Adding n before the step back keeps the result from going negative: with 4 waypoints and
  // currentDestNumber 0, (0 + 4 - 1) % 4 gives 3.
  return n == 0 ? -1 : (currentDestNumber + n - 1) % n;
}

void BotController::nextDestination() {
  if (nearPlayer || destinations.empty()) return;
  const Ref<SceneObject>& next = destinations[static_cast<size_t>(currentDestNumber)];
  currentDestNumber = (currentDestNumber + 1) % static_cast<int>(destinations.size());
  // A waypoint removed since the first frame keeps its place in the circuit as the last
  // point walked to, so the order of the others does not shift.
  if (next) currentDestination = next->position();
  // The warned flag mutes only the log; the destination is still requested on each leg. A refusal
  // does not stop the leg from starting, so AgentDone decides when the search begins.
  if (agent && !agent->SetDestination(currentDestination) && !warnedNoWay_) {
    warnedNoWay_ = true;
    Log::Warning("Bot \"" + gameObject().name + "\" finds no way to its waypoint: it searches where it is");
  }
  isDiscovering = false;
  turningInPlace_ = false;
  if (anim) {
    anim->SetBool(kForwardId, true);
    anim->SetBool(kDiscoverId, false);
  }
  isMoving = true;
  AgentStopping();
}

void BotController::WaitForPlayer(bool act) {
  // Set first, because AgentStopping and nextDestination both read it.
  nearPlayer = act;
  if (isMoving) {
    if (anim) {
      anim->SetBool(kCanWalkId, !act);
      anim->SetFloat(kAngleId, 0);
      anim->SetBool(kForwardId, !act);
    }
    // After the pause the bot looks at its heading afresh.
    turningInPlace_ = false;
    AgentStopping();
    return;
  }
  // On the player's arrival this does nothing, as nextDestination returns while nearPlayer is set.
  // On leaving it restarts a bot whose search ended meanwhile; one still searching is left to
  // _DiscoverComplete.
  if (!isDiscovering) nextDestination();
}

void BotController::MoveByNavigation() {
  Vec3 v = Vec3::zero();
  if (AgentDone()) {
    StartDiscover();
  } else if (agent) {
    v = agent->desiredVelocity();
    // Flattened so that a slope in the path neither adds to the heading error nor tilts the body.
    v.y = 0;
    const float a = GetAngleRelativeToNavigation(v);
    turningInPlace_ = std::fabs(a) > kWalkingAngle;
    if (anim) {
      anim->SetBool(kCanWalkId, !turningInPlace_);
      anim->SetFloat(kAngleId, turningInPlace_ ? a : 0);
    }
    // A zero velocity gives no direction to look along, so the heading is kept.
    if (!turningInPlace_ && v.sqrMagnitude() > 0) {
      const Quat facing = Quat::LookRotation(v);
      transform().SetRotation(
          Quat::RotateTowards(transform().rotation(), facing, Time::deltaTime() * kSteerDegreesPerSecond));
    }
    AgentStopping();
  }
  if (anim) anim->SetBool(kForwardId, v.magnitude() > kStandingSpeed);
}

float BotController::GetAngleRelativeToNavigation(const Vec3& dir) const {
  const Vec3 forward = transform().forward();
  const float angle = Vec3::Angle(forward, dir);
  // The sign comes from the cross product's height: facing +z, a direction along +x gives 90 and
  // one along -x gives -90.
  return Vec3::Cross(forward, dir).y < 0 ? -angle : angle;
}

bool BotController::AgentDone() const {
  // A path still being planned does not count as arrival, whatever distance remains. Without an
  // agent the bot is always done, so it searches on the spot again and again.
  return !agent || (agent->remainingDistance() <= agent->stoppingDistance && !agent->pathPending());
}

void BotController::AgentStopping() {
  if (agent) agent->isStopped = isMoving && (nearPlayer || turningInPlace_);
}

void BotController::StartDiscover() {
  discoverTimer = 0;
  isMoving = false;
  isDiscovering = true;
  turningInPlace_ = false;
  AgentStopping();
  if (anim) {
    anim->SetBool(kDiscoverId, true);
    anim->SetBool(kForwardId, false);
  }
}

void BotController::_DiscoverComplete() {
  isDiscovering = false;
  // Without a foundItem or a loot container nothing is added, yet the search still counts as
  // completed.
  if (foundItem && loot_) loot_->AddDiscoveredItem(foundItem->Clone());
  ++found_;
  if (anim) anim->SetBool(kDiscoverId, false);
  if (!nearPlayer) nextDestination();
}

}  // namespace regolith
