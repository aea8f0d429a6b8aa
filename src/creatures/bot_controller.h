#pragma once
// BotController: a scout bot that walks a fixed circuit of waypoints over the navigation mesh.
// At each waypoint it stops and searches for `discoverTime` seconds, then puts a copy of
// `foundItem` into its own LootInventory (which the player opens like any container) and sets
// out for the next waypoint. While the player is within `stoppingDistForPlayer` a walking bot
// halts (its agent and its walking animation) and a bot that has finished searching does not
// set out until the player has left; a search itself is never cut short.
//
// The waypoints are every active object tagged "BotDestinations" on the bot's first frame, in
// scene order, visited over and over. Without any the bot stands where it is (logged once).
//
// The bot's animation reads "Forward" (walking), "canWalk" (heading close enough to walk),
// "Angle" (the signed heading error in degrees, above 45 the animation turns the bot in place
// while its agent waits) and "Discover" (searching). Owns nothing but its circuit: the agent,
// the animation and the loot container are the bot object's own behaviours.
#include <cstdint>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

class AnimController;
class LootInventory;
class NavAgent;

// The tag of the waypoint objects a bot's circuit is made of.
inline constexpr const char* kBotDestinationsTag = "BotDestinations";

class BotController : public Behaviour {
 public:
  // The bot's state as the state dump names it: walking to a waypoint, searching at one,
  // waiting there for the player to leave, or standing without a circuit (or before its first
  // frame).
  enum class State : uint8_t { Idle, Walking, Searching, Waiting };

  ItemPtr foundItem;                           // setting: what every search finds (a copy each time)
  std::vector<Ref<SceneObject>> destinations;  // taken on the first frame
  float stoppingDistForPlayer = 0;             // setting: the player counts as near closer than this
  Ref<AnimController> anim;
  Ref<NavAgent> agent;
  int currentDestNumber = 0;  // the waypoint after the one walked to
  Vec3 currentDestination;
  bool isDiscovering = false;
  float discoverTimer = 0;
  float discoverTime = 5;  // setting, seconds
  bool nearPlayer = false;
  bool isMoving = false;
  Ref<SceneObject> player;

  void Start() override;
  void Update() override;

  State state() const;
  // The waypoint walked to, searched at or waited at; -1 without a circuit.
  int currentWaypoint() const;
  int foundCount() const { return found_; }  // searches completed

 private:
  void nextDestination();
  void WaitForPlayer(bool act);
  void MoveByNavigation();
  float GetAngleRelativeToNavigation(const Vec3& dir) const;
  bool AgentDone() const;
  void AgentStopping();  // holds the agent while the player is near or the bot turns in place
  void StartDiscover();
  void _DiscoverComplete();

  Ref<LootInventory> loot_;
  bool turningInPlace_ = false;
  bool warnedNoWay_ = false;
  int found_ = 0;
};

const char* ToString(BotController::State state);

}  // namespace regolith
