// Obstacles that change while the game runs: the mesh is rebuilt where they are, off the frame,
// agents walk the old tiles until the new ones swap in and those whose way they cross plan
// again then; a scene that unloads with a rebuild in flight neither waits for it nor takes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/navigation/nav_mesh.h"
#include "navigation/nav_test_scene.h"

namespace regolith {
namespace {

using test::AddAgent;
using test::AddGround;
using test::AddObstacle;
using test::NavScene;

enum class Change { AddedAtRuntime, EnabledLater, MovedIntoTheWay };

class RuntimeObstacle : public ::testing::TestWithParam<Change> {};

TEST_P(RuntimeObstacle, AcrossTheWayMakesTheAgentReplanAndStillArriveWithoutEnteringIt) {
  NavAgent* agent = nullptr;
  NavMeshObstacle* wall = nullptr;
  const Vec3 wallAt(0, 0, 0);
  const Vec3 wallSize(10, 2, 1);
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    agent = AddAgent(scene, {0, 0, -10});
    if (GetParam() == Change::EnabledLater) {
      wall = AddObstacle(scene, wallAt, wallSize);
      wall->SetEnabled(false);
    } else if (GetParam() == Change::MovedIntoTheWay) {
      wall = AddObstacle(scene, {0, 0, 12}, wallSize);  // beyond the goal
    }
  });
  const Vec3 goal(0, 0, 10);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_NEAR(agent->remainingDistance(), 20.0f, 0.05f) << "a straight way to begin with";
  s.Run(30);

  switch (GetParam()) {
    case Change::AddedAtRuntime: wall = AddObstacle(s.scene, wallAt, wallSize); break;
    case Change::EnabledLater: wall->SetEnabled(true); break;
    case Change::MovedIntoTheWay: wall->transform().SetPosition({wallAt.x, 1, wallAt.z}); break;
  }
  // While the tiles are rebuilt the agent goes on along its old, straight way...
  s.nav->PauseRebuilds();
  s.Run(10);
  EXPECT_TRUE(s.nav->rebuildPending());
  auto straightLeft = [&] { return test::Flat(agent->transform().position(), goal); };
  EXPECT_NEAR(agent->remainingDistance(), straightLeft(), 0.05f) << "walking the old tiles";
  s.nav->WaitForRebuilds();
  EXPECT_NEAR(agent->remainingDistance(), straightLeft(), 0.05f) << "built, but not swapped in before a step";
  // ...and plans again in the step that swaps the new ones in.
  const float left = straightLeft();
  s.Run(1);
  EXPECT_FALSE(s.nav->rebuildPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), left + 0.5f) << "the new way goes round the wall";

  float closest = 100;
  const bool arrived =
      s.RunUntil([&] { return agent->remainingDistance() <= 1e-3f && agent->velocity() == Vec3::zero(); }, 900,
                 [&] { closest = std::min(closest, test::DistanceToFootprint(*wall, agent->transform().position())); });
  EXPECT_TRUE(arrived);
  EXPECT_GT(closest, 0.4f) << "it never comes nearer the wall than (nearly) its radius";
  EXPECT_LT(test::Flat(agent->transform().position(), goal), 0.05f);

  // Taken away again (at the end of the frame), the way is straight once its tiles swap in.
  Destroy(&wall->gameObject());
  s.RunUntilRebuilt();
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -10}, goal, corners));
  EXPECT_EQ(corners.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Changes, RuntimeObstacle,
                         ::testing::Values(Change::AddedAtRuntime, Change::EnabledLater, Change::MovedIntoTheWay),
                         [](const auto& info) {
                           switch (info.param) {
                             case Change::AddedAtRuntime: return std::string("AddedAtRuntime");
                             case Change::EnabledLater: return std::string("EnabledLater");
                             case Change::MovedIntoTheWay: return std::string("MovedIntoTheWay");
                           }
                           return std::string();
                         });

TEST(NavMeshObstacle, TurnedBoxBlocksItsOwnFootprint) {
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    AddObstacle(scene, {0, 0, 0}, {12, 2, 1}, 45);  // a wall along the diagonal z = -x
  });
  NavMeshHit hit;
  // Across the wall the way is blocked...
  EXPECT_TRUE(NavMesh::Raycast({2, 0, 2}, {-2, 0, -2}, hit));
  EXPECT_GT(hit.position.x, 0.5f);
  // ...along it, 2.5 m to one side, it is not.
  EXPECT_FALSE(NavMesh::Raycast({-0.35f, 0, 3.89f}, {3.89f, 0, -0.35f}, hit));
}

// What a rebuild in flight meets when its scene goes: a reload, or the scene's end; the rebuild
// held before its first tile, or let run.
struct UnloadCase {
  const char* what;
  bool reload;
  bool held;
};

TEST(NavMeshRebuild, ASceneThatUnloadsWithARebuildInFlightNeitherWaitsForItNorTakesItIn) {
  const UnloadCase cases[] = {
      {"reload, held", true, true},
      {"reload, building", true, false},
      {"end, held", false, true},
      {"end, building", false, false},
  };
  for (const UnloadCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = std::make_unique<NavScene>([](Scene& scene) { AddGround(scene, 0, 0, 30, 30); });
    if (c.held) s->nav->PauseRebuilds();
    // Not made by the scene's builder, so gone after a reload: its tiles must not come back.
    NavMeshObstacle* wall = AddObstacle(s->scene, {0, 0, 0}, {20, 2, 1});
    for (int i = 0; i < 5; ++i) {
      wall->transform().SetPosition({0.2f * static_cast<float>(i), 1, 0});
      s->Run(1);
    }
    ASSERT_TRUE(s->nav->rebuildPending());
    if (!c.reload) {
      s.reset();  // must return at once when held, after the tile in progress otherwise
      continue;
    }
    s->scene.RequestReload();
    s->Run(1);
    EXPECT_FALSE(s->nav->rebuildPending()) << "the fresh bake has nothing to rebuild";
    s->nav->WaitForRebuilds();
    s->Run(2);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -10}, {0, 0, 10}, corners));
    EXPECT_EQ(corners.size(), 2u) << "the way is straight: the old scene's rebuild was dropped";
  }
}

}  // namespace
}  // namespace regolith

namespace regolith {
namespace {

TEST(LockstepRebuilds, NewTilesArriveAtTheNextStepWhateverTheBuilderThreadTakes) {
  // Reproducible runs: the same frames give the same mesh, however long the thread is slow.
  for (int run = 0; run < 3; ++run) {
    test::NavScene s([](Scene& scene) { test::AddGround(scene, 0, 0, 30, 30); });
    s.nav->SetLockstepRebuilds(true);
    s.Run(2);
    test::AddObstacle(s.scene, {0, 0, 0}, {10, 2, 1});
    s.Run(1);  // the change is taken in and handed to the builder thread
    EXPECT_TRUE(s.nav->rebuildPending()) << "run " << run;
    s.Run(1);  // the next step waits for it and swaps it in
    EXPECT_FALSE(s.nav->rebuildPending()) << "run " << run;
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -10}, {0, 0, 10}, corners));
    EXPECT_GT(corners.size(), 2u) << "run " << run << ": the way goes round the new wall";
  }
}

}  // namespace
}  // namespace regolith
