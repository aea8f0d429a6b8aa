#pragma once
// The chase of ground creatures (walkers, rollers, spiders) and serpents: over the navigation
// mesh to the player, a stop at striking distance, a turn to face the player and blows through
// the attack clip's strike event ("_AnimAttack"). Spiders also hurt with their legs (SpiderLeg).
//
// The behaviour is a small state machine whose current step sits alone in one slot (`onUpdate`):
// Idle (empty), Roll (`MoveRoll`), Follow (`MoveNavDirection`), Attack (`RotationToPlayer`).
// `StartFollow` wakes it: the range sensor, the first surviving hit, the group keys 1-3, the
// creature itself on creation (`followPlayerAtStart`), and the Attack step when the player gets
// out of reach. A roll (the first approach of a creature with `startRoll`) is not cut short by
// waking again: it rolls on to its stopping distance.
//
// The body walks by its clips' root motion handed to its agent as a velocity, so it stays on the
// navigation mesh and goes round walls and in through doors; the agent plans the path and never
// turns the body (the behaviour does, or the turn clip's root motion while "Rotation" is set).
// Per frame a creature does a distance or two, reads its agent and sets parameters by id; the
// path is planned again only when the player has moved away from where it ends.
#include <string_view>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "player/creature_stats.h"

namespace regolith {

class AnimController;
class Collider;
class NavAgent;
class PlayerStats;

// The chase's states, named by the step in its slot.
enum class ChaseState { Idle, Roll, Follow, Attack };
const char* ToString(ChaseState state);

// A spider's leg: reports (onIntersect) when its collider's box meets the player's, at most once
// every `damageDelay` seconds. The timer runs on without contact, so the first touch after a
// quiet spell reports at once. The boxes are worked out only when the two objects are near
// enough for them to meet: each shape lies within a cube round its object of the shape's reach
// (the farthest it gets from the object's origin, taken on the first frame; the shapes of legs
// and bodies do not change), so objects farther apart than both reaches on any axis cannot touch.
class SpiderLeg : public Behaviour {
 public:
  static constexpr float damageDelay = 0.5f;

  CallbackList onIntersect;
  Ref<Collider> player;  // the player object's collider, taken on the first frame
  Ref<Collider> coll;    // this leg's collider, taken on the first frame
  float timer = 0;

  void Start() override;
  void Update() override;
  bool Touching() const;  // the two boxes overlap (touching faces count)

 private:
  float reach_ = 0;  // of both shapes together
};

// What the ground creatures' chase and the serpents' share: the Follow and Attack steps, the
// turns, the strike event and the root motion. Its kinds differ in the attack flag, the roll and
// the turning in place (`Move`).
class ChaseMovement : public CreatureChase {
 public:
  static constexpr float rotationSpeed = 120;  // degrees per second

  CallbackList onUpdate;  // the current step, alone (empty: Idle)
  Ref<NavAgent> agent;
  Ref<AnimController> anim;
  Ref<EnemyStats> stats;
  Ref<SceneObject> player;
  Ref<PlayerStats> pStats;
  Vec3 velocity;  // the agent's desired velocity as last read

  // Settings.
  float attackDist = 0.7f;  // striking distance
  float damageMin = 3;
  float damageMax = 3;

  void Start() override;
  void Update() override;
  bool HandlesRootMotion() const override { return true; }
  void OnAnimatorMove() override;

  void StartFollow() override;
  ChaseState state() const { return state_; }

  // The steps and their parts (public so that tests and the state dump can name them).
  void MoveNavDirection();
  void RotationToPlayer();
  virtual void Arrive();
  virtual void Move() = 0;
  void RotationNavigate();
  bool AgentStopping() const;  // within the agent's stopping distance of the player, in a straight line
  void _AnimAttack();
  // A blow's damage: a uniform draw in [damageMin, damageMax], truncated toward zero.
  int DrawDamage() const;
  void Flinch();  // a surviving hit: the hit reaction plays (not while striking; once a second at most)

 protected:
  // The first frame's kind-specific part, after the common one took the parts.
  virtual void Begin() = 0;
  // The step StartFollow puts in the slot.
  virtual void FollowStep();
  // Puts the step alone into the slot. Each state's one-entry list is made once and shared by
  // the slot after (the lists are copy-on-write), so changing state allocates nothing.
  template <class T>
  void SetStep(T* self, void (T::*step)(), ChaseState state) {
    CallbackList& made = steps_[static_cast<int>(state)];
    if (made.empty()) made.Set(self, step);
    onUpdate = made;
    state_ = state;
  }
  void ClearStep();
  void Chase();  // the agent's destination follows the player
  void TurnToward(const Vec3& direction);
  bool Dead() const;
  void SetWalking(bool walking);  // "Walk Forward" as given, the attack flag off
  float DistanceToPlayer() const;
  // While it walks near the player, a creature steps aside from every other living creature
  // closer than its personal space (the roster lists them), so a pack ends round the player
  // instead of inside one another: the velocity added to its walk.
  Vec3 Separation() const;
  bool Crowded() const;  // another living creature stands too near to strike from here
  // Once dead, the body leaves the navigation and its capsule goes (a body lying in a doorway
  // does not hold the door open); it keeps its pose and its loot.
  void LayToRest();

  int attackParam_ = 0;  // the id of the attack flag this kind sets

 private:
  ChaseState state_ = ChaseState::Idle;
  CallbackList steps_[4];  // by ChaseState
  float lastFlinch_ = -1e9f;
  bool laidToRest_ = false;
  Vec3 planned_;  // where the player was when the path was planned
  bool hasPlan_ = false;
};

// The chase of walkers, rollers and spiders.
class EnemyMovement : public ChaseMovement {
 public:
  // Settings.
  float validMoveAngle = 60;  // the largest heading error at which the creature walks
  bool followPlayerAtStart = false;
  std::vector<Ref<SpiderLeg>> legs;
  bool startRoll = false;  // the first approach is a roll
  int trashGroup = 0;      // wakes on the digit key of its group (1-3); 0: none

  void Update() override;
  void MoveRoll();
  void Arrive() override;
  void Move() override;
  void LegHit();

 protected:
  void Begin() override;
  void FollowStep() override;
};

// The serpents' reduced chase: no roll, no legs, no group keys, no turning in place; it wakes on
// the sensor or its first hit only, and its attack flag is "Attack1".
class EnemySerpentMovement : public ChaseMovement {
 public:
  void Move() override;

 protected:
  void Begin() override;
};

}  // namespace regolith
