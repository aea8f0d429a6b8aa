// Obstacles that change while the game runs: the mesh is rebuilt where they are and agents
// whose way they cross plan again.
#include <gtest/gtest.h>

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
  const float straightLeft = test::Flat(agent->transform().position(), goal);
  s.Run(1);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), straightLeft + 0.5f) << "the new way goes round the wall";

  float closest = 100;
  const bool arrived = s.RunUntil(
      [&] { return agent->remainingDistance() <= 1e-3f && agent->velocity() == Vec3::zero(); }, 900,
      [&] { closest = std::min(closest, test::DistanceToFootprint(*wall, agent->transform().position())); });
  EXPECT_TRUE(arrived);
  EXPECT_GT(closest, 0.4f) << "it never comes nearer the wall than (nearly) its radius";
  EXPECT_LT(test::Flat(agent->transform().position(), goal), 0.05f);

  // Taken away again (at the end of the frame), the way is straight from the next frame on.
  Destroy(&wall->gameObject());
  s.Run(2);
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

}  // namespace
}  // namespace regolith
