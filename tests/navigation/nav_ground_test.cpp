// Ground that comes and goes while the game runs (a built floor, a stair's ramp): it is walkable
// once its tiles are rebuilt, at whatever height it lies, and gone once its tiles are rebuilt
// without it; a ramp joins ground at two heights; an obstacle blocks the ground it stands on and
// not the ground of another storey above or below it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/navigation/nav_mesh.h"
#include "navigation/nav_test_scene.h"

namespace regolith {
namespace {

using test::AddAgent;
using test::AddGround;
using test::AddObstacle;
using test::NavScene;

constexpr float kUpper = 3.0f;  // the height of the upper floor's top (a storey up)

// A floor slab 0.2 thick whose top is at `top`, centred over (x, z).
SceneObject* AddSlab(Scene& scene, float x, float top, float z, float sizeX, float sizeZ) {
  SceneObject* o = scene.CreateObject("slab");
  o->SetPosition({x, top - 0.1f, z});
  o->AddComponent<NavMeshGround>()->size = {sizeX, 0.2f, sizeZ};
  return o;
}

// A ramp 0.3 thick and `width` wide whose top climbs along +x from `low` to `high`.
SceneObject* AddRamp(Scene& scene, const Vec3& low, const Vec3& high, float width) {
  const Vec3 d = high - low;
  const float run = std::sqrt(d.x * d.x + d.z * d.z);
  const float angle = std::atan2(d.y, run) * Mathf::Rad2Deg;
  SceneObject* o = scene.CreateObject("ramp");
  o->SetPositionAndRotation((low + high) * 0.5f - Vec3(0, 0.15f / std::cos(angle * Mathf::Deg2Rad), 0),
                            Quat::Euler(0, 0, angle));
  o->AddComponent<NavMeshGround>()->size = {d.magnitude(), 0.3f, width};
  return o;
}

bool WalkableAt(const Vec3& p) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, 0.3f) && std::fabs(hit.position.y - p.y) < 0.2f;
}

// How the upper floor came and went: added after the bake and removed, or in the bake and
// disabled, then enabled again.
enum class Life { AddedAfterTheBake, InTheBake };

class GroundThatComesAndGoes : public ::testing::TestWithParam<Life> {};

TEST_P(GroundThatComesAndGoes, IsWalkableOnceItsTilesAreRebuiltAndNotOnceTheyAreRebuiltWithoutIt) {
  const bool baked = GetParam() == Life::InTheBake;
  SceneObject* slab = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 30, 30);
    if (baked) slab = AddSlab(scene, 0, kUpper, 0, 10, 10);
  });
  const Vec3 onTop(0, kUpper, 0), below(0, 0, 0);
  EXPECT_EQ(WalkableAt(onTop), baked);

  s.nav->PauseRebuilds();
  if (baked)
    slab->GetComponent<NavMeshGround>()->SetEnabled(false);
  else
    slab = AddSlab(s.scene, 0, kUpper, 0, 10, 10);
  s.Run(2);
  EXPECT_TRUE(s.nav->rebuildPending());
  EXPECT_EQ(WalkableAt(onTop), baked) << "the old tiles answer until the new ones swap in";
  s.RunUntilRebuilt();
  EXPECT_EQ(WalkableAt(onTop), !baked) << "a storey above every baked height";
  EXPECT_TRUE(WalkableAt(below)) << "the ground under it keeps its headroom";

  if (baked)
    slab->GetComponent<NavMeshGround>()->SetEnabled(true);
  else
    Destroy(slab);
  s.RunUntilRebuilt();
  EXPECT_EQ(WalkableAt(onTop), baked);
  EXPECT_TRUE(WalkableAt(below));
}

INSTANTIATE_TEST_SUITE_P(Lives, GroundThatComesAndGoes, ::testing::Values(Life::AddedAfterTheBake, Life::InTheBake),
                         [](const auto& info) {
                           return std::string(info.param == Life::InTheBake ? "InTheBake" : "AddedAfterTheBake");
                         });

TEST(NavMeshGround, ARampJoinsTheGroundToAFloorAStoreyUp) {
  NavAgent* agent = nullptr;
  NavScene s([&](Scene& scene) {
    AddGround(scene, 0, 0, 40, 30);
    agent = AddAgent(scene, {-12, 0, 0});
  });
  // The floor alone, a storey up with a drop all round, cannot be reached.
  AddSlab(s.scene, 6, kUpper, 0, 8, 8);
  s.RunUntilRebuilt();
  const Vec3 goal(6, kUpper, 0);
  std::vector<Vec3> corners;
  EXPECT_FALSE(NavMesh::CalculatePath(agent->transform().position(), goal, corners));

  // A ramp up to its edge, as steep as the home's stairs (3 up over 4.5).
  AddRamp(s.scene, {-2.5f, 0, 0}, {2.0f, kUpper, 0}, 2.1f);
  s.RunUntilRebuilt();
  ASSERT_TRUE(NavMesh::CalculatePath(agent->transform().position(), goal, corners));
  ASSERT_TRUE(agent->SetDestination(goal));
  float worst = 0;
  const bool arrived = s.RunUntil([&] { return agent->remainingDistance() <= 1e-3f; }, 900,
                                  [&] {
                                    // On the ramp the agent stays on its surface.
                                    const Vec3 p = agent->transform().position();
                                    if (p.x > -2.0f && p.x < 1.5f)
                                      worst = std::max(worst, std::fabs(p.y - (p.x + 2.5f) * kUpper / 4.5f));
                                  });
  EXPECT_TRUE(arrived);
  EXPECT_LT(Vec3::Distance(agent->transform().position(), goal), 0.1f);
  EXPECT_LT(worst, 0.25f) << "it walked up the ramp's surface";
}

// An obstacle across the middle of an upper floor and the ground beneath it, standing on one
// of them (a wall of the storey below holds the floor above on its top).
struct StoreyCase {
  const char* what;
  float foot;    // the obstacle's bottom
  float height;  // and its height
  bool upperBlocked;
  bool groundBlocked;
};

TEST(NavMeshObstacle, BlocksTheGroundItStandsOnAndNotTheStoreyAboveOrBelow) {
  const StoreyCase cases[] = {
      {"a wall on the ground, the floor above on its top", -0.02f, kUpper + 0.02f, false, true},
      {"a wall on the upper floor", kUpper - 0.02f, kUpper, true, false},
      {"a post through both storeys", -0.02f, 2 * kUpper, true, true},
  };
  for (const StoreyCase& c : cases) {
    SCOPED_TRACE(c.what);
    NavScene s([&](Scene& scene) {
      AddGround(scene, 0, 0, 30, 30);
      AddSlab(scene, 0, kUpper, 0, 10, 10);
    });
    SceneObject* o = s.scene.CreateObject("wall");
    o->SetPosition({0, c.foot + c.height / 2, 0});
    o->AddComponent<NavMeshObstacle>()->size = {0.4f, c.height, 12};
    s.RunUntilRebuilt();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::Raycast({-3, kUpper, 0}, {3, kUpper, 0}, hit), c.upperBlocked) << ToString(hit.position);
    EXPECT_NEAR(hit.position.y, kUpper, 0.2f) << "the ray walked the upper floor";
    EXPECT_EQ(NavMesh::Raycast({-3, 0, 0}, {3, 0, 0}, hit), c.groundBlocked) << ToString(hit.position);
    EXPECT_NEAR(hit.position.y, 0, 0.2f) << "the ray walked the ground";
  }
}

TEST(NavMeshGround, AddedBeyondTheBakedTilesSaysSo) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  NavScene s([](Scene& scene) { AddGround(scene, 0, 0, 20, 20); });
  AddSlab(s.scene, 0, 0, 0, 4, 4)->name = "inside";
  AddSlab(s.scene, 14, 0, 0, 10, 4)->name = "across the edge";
  s.RunUntilRebuilt();
  EXPECT_FALSE(log->Contains(LogLevel::Warning, "'inside'"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "NavMeshGround 'across the edge': added beyond the baked navigation"));
  EXPECT_TRUE(WalkableAt({8, 0, 0})) << "the part over the tiles is walkable";
}

}  // namespace
}  // namespace regolith
