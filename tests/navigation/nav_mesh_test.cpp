// The baked mesh and its queries: nearest point, paths, surface rays, terrain triangles, late
// bakes, and the facade without a navigation system.
#include <gtest/gtest.h>

#include <cmath>

#include "core/log/capture_sink.h"
#include "core/navigation/nav_mesh.h"
#include "navigation/nav_test_scene.h"

namespace regolith {
namespace {

using test::AddAgent;
using test::AddGround;
using test::AddObstacle;
using test::NavScene;

TEST(NavMesh, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
  NavScene s([](Scene& scene) { AddGround(scene, 0, 0, 20, 20); });
  struct Case {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // x and z; y is the ground
  };
  // The first pair is 3 m above the ground, between the limits 5 and 2.5. The second is at x = 12
  // while the mesh ends near 10 - 0.8 = 9.2, so it is about 2.8 m away, between the limits 4 and
  // 2.
  const Case cases[] = {
      {"above, within", {2, 3, 1}, 5, true, {2, 0, 1}},
      {"above, beyond", {2, 3, 1}, 2.5f, false, {}},
      {"off the side, within", {12, 0, 1}, 4, true, {10 - test::kEdgeInset, 0, 1}},
      {"off the side, beyond", {12, 0, 1}, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
      // A miss still writes the hit: the distance becomes infinite, so it cannot be mistaken for a
      // near point.
      EXPECT_EQ(hit.distance, Mathf::Infinity);
      continue;
    }
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.15f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    // The distance is measured in three dimensions from the point asked about, height included,
    // not along the ground.
    EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
  }
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 1}, hit, 5, 0)) << "a mask without the walkable area";
}

TEST(NavMesh, PathToUnreachableGroundEndsAtTheNearestReachablePoint) {
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 10, 10);
    // The first ground ends at x = 5 and this one begins at 12 - 3 = 9.
    AddGround(scene, 12, 0, 6, 6);  // an island 4 m away, across a gap
    agent = AddAgent(scene, {0, 0, 0});
  });
  std::vector<Vec3> corners;
  EXPECT_TRUE(NavMesh::CalculatePath({-2, 0, 0}, {3, 0, 2}, corners));
  // False means that the goal itself is not reached, not that there is no path: the corners still
  // lead to the nearest reachable point. A caller has to look at the result, not at whether
  // corners is empty.
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {12, 0, 0}, corners));
  ASSERT_FALSE(corners.empty());
  EXPECT_NEAR(corners.back().x, 5 - test::kEdgeInset, 0.15f) << "the edge of the ground it starts on";

  // An agent sent there walks to that edge and stops.
  ASSERT_TRUE(agent->SetDestination({12, 0, 0}));
  // SetDestination accepted the same goal for which CalculatePath returned false, so an agent
  // follows a partial path. These 300 frames give it 5 seconds for a little over 4 m.
  s.Run(300);
  EXPECT_NEAR(agent->transform().position().x, 5 - test::kEdgeInset, 0.15f);
  EXPECT_EQ(agent->velocity(), Vec3::zero());
}

TEST(NavMesh, RaycastStopsAtTheEdgeAnObstacleCutsAndPassesAClearLine) {
  NavScene s([](Scene& scene) {
    AddGround(scene, 0, 0, 20, 20);
    AddObstacle(scene, {0, 0, 0}, {2, 2, 6});
  });
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
  EXPECT_TRUE(hit.hit);
  // The face is at x = -1 and the clearance about 0.55, giving -1.55; from the start at x = -5
  // that is 3.45 m.
  EXPECT_NEAR(hit.position.x, -1.55f, 0.15f);  // the box's face less the clearance
  EXPECT_NEAR(hit.distance, 3.45f, 0.15f);
  // The normal points back toward the start of the ray, against its direction.
  EXPECT_LT(hit.normal.x, -0.9f);

  // The box reaches z = 3, so even with the clearance added a line at z = 5 stays free.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, 5}, {5, 0, 5}, hit));
  EXPECT_FALSE(hit.hit);
  // With nothing in the way, position and distance still hold the end of the ray and its full
  // length.
  EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-2f);
}

TEST(NavMesh, TerrainTrianglesInEitherWindingAreWalkedAtTheirHeightAndBadOnesAreSkipped) {
  // A hill on a 24 x 24 m square, as a grid of triangles wound both ways.
  auto height = [](float x, float z) { return 2.0f * std::exp(-(x * x + z * z) / 20.0f); };
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  const int n = 25;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float x = -12.0f + i, z = -12.0f + j;
      vertices.emplace_back(x, height(x, z), z);
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      // The corners of one grid cell: a and b along x, c and d the same in the next row.
      const int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      // Cells alternate like a chessboard. Both branches split along the diagonal a-d and differ
      // only in winding, so the surface is the same whichever is used.
      if ((i + j) % 2)
        indices.insert(indices.end(), {a, c, d, a, d, b});
      else
        indices.insert(indices.end(), {a, d, c, a, b, d});
    }
  // There are 25 * 25 = 625 vertices, so 9999 refers to none. The grid gives 24 * 24 * 2 = 1152
  // triangles, and this one makes the 1153 in the expected message.
  indices.insert(indices.end(), {0, 1, 9999});  // out of range
  indices.insert(indices.end(), {0, 1});        // not a whole triangle

  // The capture has to exist before the scene, because the bad triangles are reported while it
  // loads.
  ScopedLogCapture log(StderrDuringCapture::Silence);
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    scene.CreateObject("terrain")->AddComponent<NavMeshGround>()->SetTriangles(vertices, indices);
    agent = AddAgent(scene, {-9, 0, 0.5f});
  });
  EXPECT_TRUE(log->Contains(LogLevel::Error, "NavMeshGround 'terrain': 1 of 1153 triangles skipped"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "2 indices after the last whole triangle ignored"));

  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({9, 0, 0.5f}));
  float worst = 0;
  float top = 0;
  s.RunUntil([&] { return agent->remainingDistance() < 1e-3f; }, 600,
             [&] {
               const Vec3 p = agent->transform().position();
               // Compares with the formula, not with the triangles, so the tolerance also takes in
               // the difference between the flat triangles and the curved hill.
               worst = std::max(worst, std::fabs(p.y - height(p.x, p.z)));
               top = std::max(top, p.y);
             });
  EXPECT_LT(test::Flat(agent->transform().position(), {9, 0, 0.5f}), 0.05f);
  // The line z = 0.5 passes close to the summit, at about 1.98 m, so a walk straight across must
  // rise above 1.5.
  EXPECT_GT(top, 1.5f) << "it went over the hill, not round it";
  EXPECT_LT(worst, 0.2f) << "the agent follows the relief";
}

TEST(NavMesh, BakeAgainTakesInGroundBuiltAfterTheLoad) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  NavAgent* agent = nullptr;
  // The scene loads with an agent but no ground, so there is no mesh yet. The agent starts at a
  // height of 0.7 so that snapping to the ground later shows.
  NavScene s([&](Scene& scene) { agent = AddAgent(scene, {1, 0.7f, 1}); });
  EXPECT_FALSE(s.nav->hasMesh());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));

  AddGround(s.scene, 0, 0, 20, 20);
  EXPECT_TRUE(s.nav->Bake(s.scene));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.2f) << "snapped onto the new ground";
  // The destination refused before the bake is given again; the test does not count on the agent
  // remembering it.
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
  s.Run(1);
  EXPECT_GT(agent->velocity().magnitude(), 0.0f);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

TEST(NavMesh, QueriesWithoutANavigationSystemFailCleanly) {
  // Built by hand because NavScene would add the navigation system that this test has to do
  // without.
  Scene scene;
  scene.MakeActive();
  scene.Load();
  NavAgent* agent = AddAgent(scene, {0, 0, 0});
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
  EXPECT_FALSE(hit.hit);
  // Filled beforehand to show that a failed query empties the list and leaves no old corners
  // behind.
  std::vector<Vec3> corners{{1, 2, 3}};
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, corners));
  EXPECT_TRUE(corners.empty());
  EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 1}, hit)) << "no mesh: nothing can be walked";
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent->isOnNavMesh());
  // Nothing is checked after this: the step only has to get through with an agent and no
  // navigation system.
  scene.Step(test::kDt);
}

}  // namespace
}  // namespace regolith
