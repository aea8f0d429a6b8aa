// The ground creatures' chase on flat ground: waking, the stop at striking distance and the blow,
// the rolling approach, turning in place, the damage draw, the spider's legs and the dead body.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/input/input_event.h"
#include "core/input/input_system.h"
#include "core/physics/box_collider.h"
#include "core/scene/random.h"
#include "creature_scene.h"
#include "creatures/creature_kinds.h"

namespace regolith::creatures_test {
namespace {

namespace kinds = creature_kinds;
using namespace creature_anim;

// Steps a small scene frame by frame and checks the creatures' chase through its state, the
// animator's flags, the distance to the player and the player's health. Where the player's place
// matters it is set before Spawn, which applies the settings and then runs one frame in which a
// creature may already wake. From there the tests either step until a state is reached within a
// time limit, or call Arrive, Move, _AnimAttack or LegHit directly to check a single rule. A
// second fixture sets up a sleeping spider whose legs touch the player and measures their timed
// blows.
class ChaseTest : public CreatureScene {};

TEST_F(ChaseTest, StopsAtStrikingDistanceAndItsBlowsHurt) {
  PlacePlayer(Vec3(0, 0, 6));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, -6), 0, [](EnemyMovement& c) {
    c.attackDist = 0.7f;
    c.followPlayerAtStart = true;
  });
  EXPECT_EQ(walker->state(), ChaseState::Follow) << "awake from its first frame";
  float closest = Distance(*walker);
  ASSERT_TRUE(StepUntil([&] { return walker->state() == ChaseState::Attack; }, 15,
                        [&] { closest = std::min(closest, Distance(*walker)); }));
  EXPECT_LE(Distance(*walker), 0.7f);
  EXPECT_GT(Distance(*walker), 0.6f) << "it stops at the striking distance, not on the player";
  EXPECT_FALSE(walker->agent->isActiveAndEnabled()) << "striking, the body is not moved by navigation";
  EXPECT_TRUE(Anim(*walker).GetBool(kAttackId));
  EXPECT_FALSE(Anim(*walker).GetBool(kWalkForwardId));

  // The attack loop's strike event deals the blows.
  ASSERT_TRUE(StepUntil([&] { return Health() < 100; }, 3)) << "no blow landed";
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Damage number: -"));
}

TEST_F(ChaseTest, TheStrikeLandsWithinATenthBeyondStrikingDistanceElseTheChaseGoesOn) {
  struct Case {
    float distance;
    bool hurts;
  };
  // clang-format off
  const Case cases[] = {{0.7f, true}, {0.8f, true}, {0.82f, false}, {1.5f, false}};
  // clang-format on
  PlacePlayer(Vec3(0, 0, 0.5f));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0), 0, [](EnemyMovement& c) {
    c.attackDist = 0.7f;
    // Equal bounds take the chance out of the draw, so a landed blow costs exactly 3 and the
    // health check below can be exact.
    c.damageMin = c.damageMax = 3;
    c.followPlayerAtStart = true;
  });
  ASSERT_TRUE(StepUntil([&] { return walker->state() == ChaseState::Attack; }, 2));
  // The cases are measured from where the creature stands after reaching Attack, not from its
  // spawn point, because it may have moved while getting there.
  const Vec3 at = walker->transform().position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // A row that misses leaves the chase in Follow, so each row has to restore Attack before it
    // strikes. No frame runs between this and the strike, so the distance is still the one in the
    // table: with a striking distance of 0.7, 0.8 hurts and 0.82 does not.
    walker->Arrive();  // back in the Attack state
    PlacePlayer(at + Vec3(0, 0, c.distance));
    const float before = Health();
    walker->_AnimAttack();
    EXPECT_FLOAT_EQ(Health(), c.hurts ? before - 3 : before);
    EXPECT_EQ(walker->state(), c.hurts ? ChaseState::Attack : ChaseState::Follow);
  }
}

TEST_F(ChaseTest, TheAttackStepFollowsAgainWhenThePlayerGetsAway) {
  PlacePlayer(Vec3(0, 0, 3));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0), 0, [](EnemyMovement& c) { c.followPlayerAtStart = true; });
  ASSERT_TRUE(StepUntil([&] { return walker->state() == ChaseState::Attack; }, 5));
  PlacePlayer(player->position() + Vec3(4, 0, 0));
  Step();
  EXPECT_EQ(walker->state(), ChaseState::Follow);
  EXPECT_TRUE(walker->agent->isActiveAndEnabled());
  ASSERT_TRUE(StepUntil([&] { return walker->state() == ChaseState::Attack; }, 8)) << "it catches up";
  EXPECT_LE(Distance(*walker), walker->attackDist);
}

TEST_F(ChaseTest, APackEndsRoundThePlayerNotInsideOneAnother) {
  stats->currentHealth = 1e6f;  // three strike together for a while
  PlacePlayer(Vec3(0, 0, 8));
  std::vector<EnemyMovement*> pack;
  for (int i = 0; i < 3; ++i)  // one behind the other, on one line to the player
    pack.push_back(Spawn(kinds::kWalker, Vec3(0, 0, -1.5f * static_cast<float>(i)), 0,
                         [](EnemyMovement& c) { c.followPlayerAtStart = true; }));
  ASSERT_TRUE(StepUntil(
      [&] {
        // All three must be striking in the same frame; a creature that loses its reach and
        // follows again makes the wait go on.
        for (const EnemyMovement* c : pack)
          if (c->state() != ChaseState::Attack) return false;
        return true;
      },
      15))
      << ToString(pack[0]->transform().position()) << ToString(pack[1]->transform().position())
      << ToString(pack[2]->transform().position()) << static_cast<int>(pack[0]->state())
      << static_cast<int>(pack[1]->state()) << static_cast<int>(pack[2]->state());
  for (size_t i = 0; i < pack.size(); ++i) {
    EXPECT_LE(Distance(*pack[i]), pack[i]->attackDist);
    for (size_t j = i + 1; j < pack.size(); ++j)
      EXPECT_GT(Vec3::Distance(pack[i]->transform().position(), pack[j]->transform().position()), 0.6f)
          << i << " and " << j;
  }
}

TEST_F(ChaseTest, ARollerRollsToOneAndAHalfThenWalksTheRest) {
  PlacePlayer(Vec3(0, 0, 12));
  auto* roller = Spawn(kinds::kRoller, Vec3(0, 0, -6), 0, [](EnemyMovement& c) { c.attackDist = 0.7f; });
  ASSERT_TRUE(roller->startRoll);
  // While the roll is still to come the agent stops at 1.5 instead of the striking distance of
  // 0.7; the check after the roll shows it being set back.
  EXPECT_FLOAT_EQ(roller->agent->stoppingDistance, 1.5f);
  roller->StartFollow();
  EXPECT_EQ(roller->state(), ChaseState::Roll);
  EXPECT_FALSE(roller->startRoll) << "it rolls once";
  EXPECT_TRUE(Anim(*roller).GetBool(kRollId));

  std::vector<ChaseState> states = {ChaseState::Roll};
  float rollEnd = 0;
  // Reaching Attack is not enough to stop on, because the roll itself ends in one. The per-frame
  // callback runs before this condition, so the list already holds the current state: Roll, Attack
  // gives 2 and goes on, Follow makes 3, and the second Attack makes 4 and ends the wait.
  ASSERT_TRUE(StepUntil([&] { return states.size() >= 4 && roller->state() == ChaseState::Attack; }, 15,
                        [&] {
                          if (roller->state() == states.back()) return;
                          // states.back() is still the previous state here, so this catches the
                          // distance in the first frame after the roll; pushing the new state
                          // first would lose it.
                          if (states.back() == ChaseState::Roll) rollEnd = Distance(*roller);
                          states.push_back(roller->state());
                        }));
  // Roll until 1.5 away, one frame of Attack (1.5 is beyond striking distance), then the walk.
  EXPECT_EQ(states,
            (std::vector<ChaseState>{ChaseState::Roll, ChaseState::Attack, ChaseState::Follow, ChaseState::Attack}));
  EXPECT_LE(rollEnd, 1.5f);
  EXPECT_GT(rollEnd, 1.2f);
  EXPECT_FLOAT_EQ(roller->agent->stoppingDistance, 0.7f);
  EXPECT_FALSE(Anim(*roller).GetBool(kRollId));
  EXPECT_LE(Distance(*roller), 0.7f);

  // Later approaches walk.
  PlacePlayer(player->position() + Vec3(5, 0, 0));
  Step();
  EXPECT_EQ(roller->state(), ChaseState::Follow);
}

TEST_F(ChaseTest, AHeadingErrorOfValidMoveAngleOrMoreTurnsInPlace) {
  PlacePlayer(Vec3(0, 0, 10));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0));
  AnimController& anim = Anim(*walker);
  const Vec3 forward = walker->transform().forward();
  struct Case {
    float turn;         // of the velocity from the body's forward, degrees (positive: to the right)
    float angleOffset;  // validMoveAngle is set to the heading error plus this
    bool walks;
  };
  // clang-format off
  const Case cases[] = {
      {60, 0, false}, {-60, 0, false},   // exactly the angle: turns in place
      {60, 0.01f, true}, {-60, 0.01f, true},
      {120, -30, false}, {-150, -30, false},
      {10, 50, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    walker->velocity = Quat::Euler(0, c.turn, 0) * forward * 2;
    // Measured back from the rotated vector instead of using the table's turn, because rounding in
    // the rotation could put a row meant to lie exactly on the limit on either side of it. A turn
    // of 120 with offset -30 gives a limit of 90, so it turns in place; 10 with 50 gives a limit
    // of 60, so it walks.
    const float error = Vec3::Angle(forward, walker->velocity);
    walker->validMoveAngle = error + c.angleOffset;
    walker->Move();
    EXPECT_EQ(anim.GetBool(kWalkForwardId), c.walks);
    EXPECT_FALSE(anim.GetBool(kAttackId));
    // Vec3::Angle has no sign, so the expected one comes from the table: -60 asks for a turn to
    // the left and 60 for one to the right. Walking has to bring the value back to 0.
    EXPECT_FLOAT_EQ(anim.GetFloat(kRotationId), c.walks ? 0 : (c.turn < 0 ? -error : error));
  }
}

TEST_F(ChaseTest, ACreatureFacingAwayTurnsOnTheSpotThenWalks) {
  PlacePlayer(Vec3(0, 0, -10));  // behind it
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0), 0, [](EnemyMovement& c) { c.followPlayerAtStart = true; });
  Step();
  EXPECT_FALSE(Anim(*walker).GetBool(kWalkForwardId));
  // With the player straight behind, the error is about 180 and its sign may fall either way, so
  // only the size is checked.
  EXPECT_GT(std::abs(Anim(*walker).GetFloat(kRotationId)), 170.0f);
  // The turn clip's root motion turns it round while it stays where it is.
  ASSERT_TRUE(StepUntil([&] { return Anim(*walker).GetBool(kWalkForwardId); }, 3)) << "it never turned";
  EXPECT_LT(Vec3::Angle(walker->transform().forward(), Vec3(0, 0, -1)), walker->validMoveAngle);
  EXPECT_LT(Vec3::Distance(walker->transform().position(), Vec3(0, 0, 0)), 0.3f) << "it turned on the spot";
  Seconds(1);
  EXPECT_LT(walker->transform().position().z, -1.0f) << "and walks to the player";
}

TEST_F(ChaseTest, TheDamageDrawIsUniformBetweenMinAndMaxTruncated) {
  struct Case {
    float min, max;
    std::set<int> seen;  // what 400 draws give
  };
  // clang-format off
  const Case cases[] = {
      {3, 3, {3}},
      {3, 5, {3, 4}},  // 5 only for a draw of exactly 5
      {0.5f, 2.5f, {0, 1, 2}},
  };
  // clang-format on
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0));
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    walker->damageMin = c.min;
    walker->damageMax = c.max;
    std::set<int> seen;
    // Truncation gives 0 for draws from 0.5 up to 1, 1 from 1 up to 2 and 2 from 2 to 2.5, so the
    // three values are not equally likely. The set only tells which values turned up, and 400
    // draws are ample for each to do so.
    for (int i = 0; i < 400; ++i) seen.insert(walker->DrawDamage());
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(ChaseTest, ASurvivingHitWakesASleeperAndTheKillingHitDoesNot) {
  struct Case {
    float damage;
    ChaseState after;
  };
  const Case cases[] = {{10, ChaseState::Follow}, {1000, ChaseState::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    PlacePlayer(Vec3(0, 0, 20));
    auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0));
    Step();
    ASSERT_EQ(walker->state(), ChaseState::Idle) << "asleep: the player is far";
    Stats(*walker).TakeDamage(c.damage);
    Step();
    EXPECT_EQ(walker->state(), c.after);
    if (c.after == ChaseState::Idle) {
      Seconds(2);
      EXPECT_EQ(walker->state(), ChaseState::Idle);
      EXPECT_EQ(Anim(*walker).GetCurrentStateInfo().nameId, creature_states::kDeathId);
    }
    // The next row spawns at the same spot, so the old creature has to go first, and a frame runs
    // before the new one is made.
    scene->Destroy(&walker->gameObject());
    Step();
  }
}

TEST_F(ChaseTest, AHitFlinchesAtMostOnceASecondAndNeverWhileStriking) {
  PlacePlayer(Vec3(0, 0, 20));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0));
  AnimController& anim = Anim(*walker);
  EnemyStats& stats = Stats(*walker);
  stats.TakeDamage(1);
  Step();
  EXPECT_EQ(anim.GetCurrentStateInfo().nameId, creature_states::kHitId);
  Seconds(0.5f);
  stats.TakeDamage(1);
  EXPECT_FALSE(anim.GetBool(kHitId)) << "half a second after the last";
  // This makes 1.1 seconds since the first hit but only 0.6 since the refused one: the flinch is
  // granted only if a refused hit does not start the second over.
  Seconds(0.6f);
  stats.TakeDamage(1);
  EXPECT_TRUE(anim.GetBool(kHitId));
  PlacePlayer(Vec3(0, 0, 0.8f));  // in reach: it strikes
  // Longer than the one-second limit, so that the last flinch can only be refused because the
  // creature is striking.
  Seconds(1.5f);
  ASSERT_EQ(walker->state(), ChaseState::Attack);
  stats.TakeDamage(1);
  EXPECT_FALSE(anim.GetBool(kHitId)) << "striking";
}

TEST_F(ChaseTest, TheSensorWakesItAndLeavingOnlyTakesItOffTheList) {
  PlacePlayer(Vec3(0, 0, 30));
  auto* walker = Spawn(kinds::kWalker, Vec3(0, 0, 0));
  const float radius = walker->GetComponent<EnemySample>()->radius;
  Seconds(1);
  EXPECT_EQ(walker->state(), ChaseState::Idle);
  PlacePlayer(Vec3(0, 0, radius - 0.5f));
  Step();
  EXPECT_EQ(walker->state(), ChaseState::Follow);
  PlacePlayer(Vec3(0, 0, 40));
  Step();
  EXPECT_EQ(walker->state(), ChaseState::Follow) << "it keeps following";
}

TEST_F(ChaseTest, GroupKeysWakeOnlyTheirGroup) {
  PlacePlayer(Vec3(0, 0, 30));
  std::vector<EnemyMovement*> walkers;
  for (int group = 0; group <= 3; ++group)
    walkers.push_back(
        Spawn(kinds::kWalker, Vec3(3.0f * group, 0, 0), 0, [group](EnemyMovement& c) { c.trashGroup = group; }));
  auto* input = scene->GetSystem<InputSystem>();
  // Press and release go into separate frames, so one frame sees the key held down.
  input->Push(InputEvent::KeyDown(KeyCode::Alpha2));
  Step();
  input->Push(InputEvent::KeyUp(KeyCode::Alpha2));
  Step();
  for (int group = 0; group <= 3; ++group)
    EXPECT_EQ(walkers[group]->state(), group == 2 ? ChaseState::Follow : ChaseState::Idle) << "group " << group;
}

TEST_F(ChaseTest, ASerpentWalksWhereverItHeadsAndStrikesWithItsOwnFlag) {
  PlacePlayer(Vec3(0, 0, -12));  // behind it, beyond its sensor: a serpent never turns in place
  auto* serpent = Spawn<EnemySerpentMovement>(kinds::kSerpent, Vec3(0, 0, 0), 0,
                                              [](EnemySerpentMovement& c) { c.attackDist = 0.7f; });
  EXPECT_FLOAT_EQ(serpent->agent->stoppingDistance, 0.7f);
  EXPECT_EQ(serpent->state(), ChaseState::Idle) << "it wakes on its sensor or its first hit only";
  Stats(*serpent).TakeDamage(5);
  Step();
  EXPECT_EQ(serpent->state(), ChaseState::Follow);
  EXPECT_TRUE(Anim(*serpent).GetBool(kWalkForwardId));
  // The player is straight behind, where a walker would hold a turn of about 180; the serpent
  // walks with the value at 0.
  EXPECT_FLOAT_EQ(Anim(*serpent).GetFloat(kRotationId), 0);
  ASSERT_TRUE(StepUntil([&] { return serpent->state() == ChaseState::Attack; }, 10));
  EXPECT_TRUE(Anim(*serpent).GetBool(kAttack1Id));
  EXPECT_FALSE(Anim(*serpent).GetBool(kAttackId));
  ASSERT_TRUE(StepUntil([&] { return Health() < 100; }, 3)) << "no blow landed";
}

// --- spider legs

class SpiderLegTest : public CreatureScene {
 protected:
  // A spider asleep (its sensor shrunk) with the player's body (grown for the test) over the
  // tips of its two front legs, and blows of exactly 1.
  EnemyMovement* SpiderTouchingThePlayer() {
    // The grown capsule comes to z 1.2 - 0.95 = 0.25, which covers the front leg tips while the
    // player's position stays 1.2 away.
    PlacePlayer(Vec3(0, 0, 1.2f));
    capsule->SetRadius(0.95f);
    return Spawn(kinds::kSpider, Vec3(0, 0, 0), 0, Asleep);
  }
  static void Asleep(EnemyMovement& spider) {
    spider.damageMin = spider.damageMax = 1;
    spider.GetComponent<EnemySample>()->radius = 0.1f;
  }
  int LegsTouching(const EnemyMovement& spider) const {
    int n = 0;
    for (const Ref<SpiderLeg>& leg : spider.legs) n += leg->Touching() ? 1 : 0;
    return n;
  }
};

TEST_F(SpiderLegTest, EachLegInContactHurtsAtMostEveryHalfSecond) {
  EnemyMovement* spider = SpiderTouchingThePlayer();
  ASSERT_EQ(spider->legs.size(), 6u);
  ASSERT_EQ(LegsTouching(*spider), 2) << "the two front legs";
  // Spawn has already run a frame with the player in place, so the timers are put back to start
  // both legs together. At 60 frames a second the 30th frame reaches 0.5, and two legs at 1 each
  // take 100 to 98.
  for (const Ref<SpiderLeg>& leg : spider->legs) leg->timer = 0;
  // Frames 1-29 are within the first half second; the 30th reaches it.
  Step(29);
  EXPECT_FLOAT_EQ(Health(), 100);
  Step(1);
  EXPECT_FLOAT_EQ(Health(), 98) << "both legs at once";
  // The same wait again shows that a blow restarts the timer; without that, health would go on
  // falling from frame to frame.
  Step(29);
  EXPECT_FLOAT_EQ(Health(), 98);
  Step(1);
  EXPECT_FLOAT_EQ(Health(), 96);
}

TEST_F(SpiderLegTest, AfterAQuietSpellTheFirstTouchHurtsAtOnce) {
  PlacePlayer(Vec3(0, 0, 20));
  capsule->SetRadius(0.95f);
  Spawn(kinds::kSpider, Vec3(0, 0, 0), 0, Asleep);
  // A second without contact is longer than the half-second wait, so both legs are ready and the
  // first frame of touching takes 1 for each.
  Seconds(1);
  PlacePlayer(Vec3(0, 0, 1.2f));
  Step();
  EXPECT_FLOAT_EQ(Health(), 98);
}

TEST_F(SpiderLegTest, ALegTouchOutOfReachWakesTheChaseInstead) {
  EnemyMovement* spider = SpiderTouchingThePlayer();
  spider->agent->stoppingDistance = 0.5f;  // 1.2 away is beyond 0.5 + 0.4
  // Called directly, with the sensor too small to notice the player, so the change to Follow comes
  // from the leg's touch alone.
  spider->LegHit();
  EXPECT_FLOAT_EQ(Health(), 100);
  EXPECT_EQ(spider->state(), ChaseState::Follow);
}

TEST_F(SpiderLegTest, ADeadCreatureInTheAttackStateNeverHurtsNorTurns) {
  EnemyMovement* spider = SpiderTouchingThePlayer();
  spider->Arrive();
  EXPECT_EQ(spider->state(), ChaseState::Attack);
  Stats(*spider).TakeDamage(1000);
  ASSERT_TRUE(Stats(*spider).dead);
  const float health = Health();
  const Quat facing = spider->transform().rotation();
  PlacePlayer(Vec3(0.5f, 0, 1.1f));  // still over the legs, off to one side
  Seconds(2);
  // The death animation need not fire the strike event, so both ways of dealing a blow are also
  // called by hand.
  spider->_AnimAttack();
  spider->LegHit();
  EXPECT_FLOAT_EQ(Health(), health);
  EXPECT_EQ(spider->state(), ChaseState::Attack) << "the step stays, doing nothing";
  EXPECT_TRUE(spider->transform().rotation() == facing);
  EXPECT_EQ(Anim(*spider).GetCurrentStateInfo().nameId, creature_states::kDeathId);
}

}  // namespace
}  // namespace regolith::creatures_test
