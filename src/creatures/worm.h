#pragma once
// Worms: creatures that lie hidden in the ground at a fixed spot. `worm_control` (on the worm's
// root, beside its EnemyStatsWorm) wakes when the player comes within `Radius.x`: it shows the
// body and the burst of soil, keeps turning toward the player and strikes at random intervals,
// and once the player is farther than `Radius.y` it plays the sinking animation; the body goes
// away when that animation ends (`worm_animator_behaviour` hears it). Only a worm whose body is
// out stands in the creature roster, so defences do not aim at the ground. The head's
// `WormHeadDamager` hurts a player who touches it, at most once every two seconds of game time,
// and only while the worm is out and alive.
//
// The body's animation controller has the bool "hide" and the triggers "attack", "damage" and
// "death" (and "Die", which the stats set); its emerging state is "worm_emerge", its hiding
// state "worm_hide".
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/animation/anim_state_hook.h"
#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "player/creature_stats.h"

namespace regolith {

class AnimController;
class PlayerStats;

// The names the worm's body animation shares with the controller (content defines the states
// and parameters under these names).
namespace worm_anim {
inline constexpr std::string_view kHide = "hide";
inline constexpr std::string_view kAttack = "attack";
inline constexpr std::string_view kDamage = "damage";
inline constexpr std::string_view kDeath = "death";
inline constexpr std::string_view kEmergeState = "worm_emerge";
inline constexpr std::string_view kHideState = "worm_hide";
inline constexpr int kHideId = AnimNameHash(kHide);
inline constexpr int kAttackId = AnimNameHash(kAttack);
inline constexpr int kDamageId = AnimNameHash(kDamage);
inline constexpr int kDeathId = AnimNameHash(kDeath);
inline constexpr int kEmergeStateId = AnimNameHash(kEmergeState);
inline constexpr int kHideStateId = AnimNameHash(kHideState);
}  // namespace worm_anim

enum class wormStates { hidden = 0, spawned = 1, attack = 2 /* not used */, dead = 3 };

// "hidden", "spawned", "attack" or "dead" (the state dump's words).
const char* ToString(wormStates state);

class worm_control : public WormReactions {
 public:
  Vec2 Radius{10, 20};               // x: the player closer than this wakes the worm; y: farther hides it
  float RotationSpeed = 1;           // degrees per second
  Vec2 AttackTime{4, 7};             // the range of seconds between two strikes
  Ref<SceneObject> PlayerTransform;  // empty: the player manager's player, once there is one
  Ref<SceneObject> SpawnFX;          // the emerging effect
  Ref<SceneObject> Worm;             // the body, with its AnimController
  Ref<AnimController> animator;      // the body's, taken on the first frame
  wormStates state = wormStates::hidden;
  float attackTimer = 0;  // game time after which the next strike may start

  void Start() override;
  void Update() override;
  void Damage() override;
  void Die() override;
  void Hide();     // the hiding animation ended: the body and the effect go away
  void Spawned();  // the emerging animation ended

 private:
  void Emerge();
  void FacePlayerAndStrike(const Vec3& player);
  bool TakePlayer();  // fills PlayerTransform from the player manager when empty
  // Defences aim at what the creature roster lists: a worm is listed only while its body is out.
  void ListForDefences(bool out);

  Ref<CharacterStats> stats_;
};

// The worm body's animation-state hook: tells the worm's controller that the hiding animation
// (and the emerging one) has ended. The controller owns it.
class worm_animator_behaviour : public AnimStateHook {
 public:
  void OnStateExit(AnimController& controller, const AnimStateInfo& state, int layer) override;
};

// Contact damage of the worm's head: 25 to a player within 2 units of the head or of the
// `spine` point, at most once every 2 seconds of game time (a paused game stops the count, and
// nobody is bitten while it stands). A worm that is not out (hidden, sinking) or is dead does not hurt.
class WormHeadDamager : public Behaviour {
 public:
  static constexpr float kReach = 2;
  static constexpr float kInterval = 2;  // seconds of game time (a paused game bites nobody)
  static constexpr float kDamage = 25;

  float dist = 0;  // the last measured distance from the player to the head
  Ref<SceneObject> player;
  Ref<SceneObject> spine;
  float lastDamageTime = 0;  // game time of the last hit

  void Start() override;
  void Update() override;
  void Damage();

 private:
  bool TakePlayer();  // the player manager's player, until there is one
  Ref<worm_control> worm_;
  Ref<CharacterStats> wormStats_;
};

}  // namespace regolith
