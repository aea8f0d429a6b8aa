// NavAgent: planning in the call, walking and stopping, steering values, the switches, and a
// disabled agent.
#include <gtest/gtest.h>

#include "core/log/capture_sink.h"
#include "core/navigation/nav_mesh.h"
#include "navigation/nav_test_scene.h"

namespace regolith {
namespace {

using test::AddAgent;
using test::AddGround;
using test::AddObstacle;
using test::Flat;
using test::NavScene;

// The parameter is the stopping distance. The walk has to end right both on the goal itself (0)
// and short of it (1.5).
class WalkAroundBox : public ::testing::TestWithParam<float> {};

TEST_P(WalkAroundBox, PlansInTheCallThenWalksAroundAndStopsAtTheStoppingDistance) {
  const float stopping = GetParam();
  NavMeshObstacle* wall = nullptr;
  NavAgent* agent = nullptr;
  // The builder fills wall and agent while the constructor loads the scene, so both pointers are
  // set by the time the test goes on. The captured locals must therefore be declared before the
  // scene.
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    wall = AddObstacle(scene, {0, 0, 0}, {8, 2, 2});
    agent = AddAgent(scene, {0, 0, -6});
  });
  const Vec3 goal(0, 0, 6);
  agent->stoppingDistance = stopping;
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(goal));

  // Planned at once: the distance is already the one along the way round the box.
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  std::vector<Vec3> corners;
  // A path asked for separately, from the agent's own position to the same goal, is the reference
  // for its remaining distance. Three corners are the least a detour can have: start, one bend,
  // end.
  ASSERT_TRUE(NavMesh::CalculatePath(agent->nextPosition(), goal, corners));
  EXPECT_GE(corners.size(), 3u) << "the straight line is blocked";
  EXPECT_NEAR(agent->remainingDistance(), test::PathLength(corners), 0.05f);
  // The straight line is 12 m. Going round the end of the box at x = 4 takes at least 2 * sqrt(4 *
  // 4 + 6 * 6), about 14.4 m, so 12.5 separates the two clearly.
  EXPECT_GT(agent->remainingDistance(), 12.5f);

  float last = agent->remainingDistance();
  float worstRise = 0;
  // Starts above any distance possible on a 30 x 30 ground, whose diagonal is about 42 m, so the
  // first frame replaces it.
  float closest = 100;
  // Both conditions are needed: the agent can be within the stopping distance while it still has
  // speed. The limit of 600 frames is 10 seconds at kDt.
  const bool arrived = s.RunUntil(
      [&] { return agent->remainingDistance() <= stopping + 1e-3f && agent->velocity() == Vec3::zero(); }, 600,
      [&] {
        // Compares with the frame before, not with the start, so a brief rise in the middle of the
        // walk is caught even if the distance falls again later.
        worstRise = std::max(worstRise, agent->remainingDistance() - last);
        last = agent->remainingDistance();
        closest = std::min(closest, test::DistanceToFootprint(*wall, agent->transform().position()));
      });
  ASSERT_TRUE(arrived);
  EXPECT_GT(closest, 0.4f) << "it keeps (nearly) its radius clear of the box";
  EXPECT_LT(worstRise, 0.02f) << "the remaining distance only falls";
  // The remaining distance runs along the path, this one straight over the ground. They agree here
  // because the last leg, from beyond the box to the goal, is straight.
  EXPECT_NEAR(Flat(agent->transform().position(), goal), stopping, 0.05f);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.2f);
  EXPECT_EQ(agent->desiredVelocity(), Vec3::zero());

  // Arrived means at rest: more frames do not move it.
  const Vec3 rest = agent->transform().position();
  s.Run(30);
  EXPECT_EQ(agent->transform().position(), rest);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, WalkAroundBox, ::testing::Values(0.0f, 1.5f));

TEST(NavAgent, DesiredVelocityPointsAtTheNextCornerAtSpeedAndIsZeroWithinStoppingDistance) {
  struct Case {
    float goalDistance;
    float stopping;
    bool moving;
  };
  // The last two cases share a goal 3 m away and differ only in the stopping distance, which shows
  // that it is this distance, and not the shortness of the path, that keeps the agent still.
  for (const Case c : {Case{10, 5, true}, Case{3, 5, false}, Case{3, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "goal " << c.goalDistance << ", stopping " << c.stopping);
    NavAgent* agent = nullptr;
    NavScene s([&](Scene& scene) {
      AddGround(scene, 0, 0, 30, 30);
      agent = AddAgent(scene, {0, 0, 0});
    });
    EXPECT_EQ(agent->desiredVelocity(), Vec3::zero()) << "no path yet";
    agent->stoppingDistance = c.stopping;
    // A goal already within the stopping distance is still accepted and planned; only the steering
    // is zero.
    ASSERT_TRUE(agent->SetDestination({c.goalDistance, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), c.goalDistance, 0.05f);
    const Vec3 v = agent->desiredVelocity();
    if (c.moving) {
      EXPECT_NEAR(v.magnitude(), agent->speed, 1e-3f);
      // The way is straight along +x, so nearly the whole speed must lie in x. The magnitude alone
      // would not show a wrong direction.
      EXPECT_GT(v.x, 0.99f * agent->speed);
    } else {
      EXPECT_EQ(v, Vec3::zero());
      s.Run(10);
      EXPECT_EQ(agent->transform().position(), Vec3(0, 0, 0)) << "already there: it does not move";
    }
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->desiredVelocity(), Vec3::zero());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
  }
}

TEST(NavAgent, DisabledAgentNeitherPlansNorMoves) {
  // Opened before the scene is built, so the counts at the end cover loading as well as the
  // refused destination.
  ScopedLogCapture log(StderrDuringCapture::Silence);
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    agent = AddAgent(scene, {0, 0, 0});
  });
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
  EXPECT_FALSE(agent->hasPath());
  s.Run(30);
  EXPECT_EQ(agent->transform().position(), Vec3(0, 0, 0));

  // Disabled while walking: it stops where it is and forgets the path.
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  s.Run(30);
  agent->SetEnabled(false);
  const Vec3 stoppedAt = agent->transform().position();
  // Shows that the agent was really walking before it was disabled; otherwise the check that it
  // stays put would prove nothing.
  EXPECT_GT(stoppedAt.x, 0.5f);
  s.Run(30);
  EXPECT_EQ(agent->transform().position(), stoppedAt);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vec3::zero());
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
  EXPECT_EQ(log->Count(LogLevel::Warning, ""), 0);
}

// Sets the agent's velocity every frame, as a root-motion handler does.
class VelocityDriver : public Behaviour {
 public:
  // Must be set before the first Update, which uses it unchecked while driving; the test sets it
  // in the scene's builder.
  NavAgent* agent = nullptr;
  Vec3 v;
  // When cleared, Update sets no velocity at all, which is different from setting a zero one each
  // frame.
  bool driving = true;
  void Update() override {
    if (driving) agent->SetVelocity(v);
  }
};

TEST(NavAgent, VelocitySetEachFrameMovesTheAgentByItOnTheMesh) {
  NavAgent* agent = nullptr;
  VelocityDriver* driver = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 20, 20);
    agent = AddAgent(scene, {0, 0, 0});
    driver = agent->gameObject().AddComponent<VelocityDriver>();
    driver->agent = agent;
  });
  driver->v = {2, 0, 1};
  s.Run(30);
  // 30 frames are half a second: 2 m/s gives 1 m in x and 1 m/s gives 0.5 m in z. The tight
  // tolerance leaves no room for a gradual speeding up.
  EXPECT_NEAR(agent->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(agent->transform().position().z, 0.5f, 1e-3f);
  EXPECT_EQ(agent->velocity(), Vec3(2, 0, 1));

  // Pushed toward the edge it stops where the mesh ends, on the ground.
  driver->v = {5, 0, 0};
  // Three seconds at 5 m/s would cover 15 m from x = 1, far past the ground's edge at x = 10, so
  // the agent has to be held back at about 10 - 0.8 = 9.2.
  s.Run(180);
  const Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, 10 - test::kEdgeInset, 0.15f);
  EXPECT_NEAR(p.z, 0.5f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 0.2f);

  // No velocity set and no path: it comes to rest.
  driver->driving = false;
  s.Run(2);
  EXPECT_EQ(agent->velocity(), Vec3::zero());
  const Vec3 rest = agent->transform().position();
  s.Run(10);
  EXPECT_EQ(agent->transform().position(), rest);
}

TEST(NavAgent, WithoutUpdatePositionTheObjectStaysWhileNextPositionAdvances) {
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    agent = AddAgent(scene, {0, 0, 0});
  });
  agent->updatePosition = false;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  const float before = agent->remainingDistance();
  s.Run(60);
  EXPECT_EQ(agent->transform().position(), Vec3(0, 0, 0));
  EXPECT_GT(agent->nextPosition().x, 1.5f);
  // The remaining distance is measured from the simulated position, so it falls although the
  // object has not moved.
  EXPECT_LT(agent->remainingDistance(), before - 1.5f);

  // Switched back on, the object joins the simulated position.
  agent->updatePosition = true;
  s.Run(1);
  EXPECT_NEAR(agent->transform().position().x, agent->nextPosition().x, 1e-4f);
}

TEST(NavAgent, UpdateRotationTurnsTheObjectTowardItsMotionAtAngularSpeed) {
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    agent = AddAgent(scene, {0, 0, 0});
  });
  ASSERT_TRUE(agent->SetDestination({-10, 0, 0}));  // facing +z, walking toward -x
  s.Run(1);
  const float turned = Quat::Angle(Quat::identity(), agent->transform().rotation());
  EXPECT_GT(turned, 0.5f);
  // One frame may turn the object by at most angularSpeed * kDt, so it must not snap to the new
  // heading; the lower bound before it shows that turning has begun.
  EXPECT_LE(turned, agent->angularSpeed * test::kDt + 1e-3f);
  s.Run(60);
  // From +z to -x is a quarter turn, which has to be finished within the frames run so far.
  EXPECT_LT(Vec3::Angle(agent->transform().forward(), Vec3(-1, 0, 0)), 1.0f);

  // With the switch off the object keeps its facing.
  agent->updateRotation = false;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  const Quat facing = agent->transform().rotation();
  // The new goal lies behind the object, so if its rotation still followed the motion, the facing
  // would change within these frames.
  s.Run(30);
  EXPECT_EQ(agent->transform().rotation(), facing);
}

}  // namespace
}  // namespace regolith
