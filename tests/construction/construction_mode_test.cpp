// Construction mode: tools, stair rotation, level steps, highlights and what a tap builds.
#include <gtest/gtest.h>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

using ModeTest = HomeTest;

std::vector<Vec3> MarkerKeys(const HomeConstructor& home) {
  std::vector<Vec3> keys;
  for (const auto& p : home.tempObjects)
    if (p->obj) keys.push_back(p->key);
  return keys;
}

TEST_F(ModeTest, RotatingStepsThroughTheFourDirectionsAndReshowsTheTool) {
  StartHome();
  BuildRoom({{0, 1}, {1, 1}, {2, 1}});
  home().currentLevel = 0;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Digger);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    home().RotatePositive(true);
    seen.push_back(home().currentRotation);
  }
  EXPECT_EQ(seen, (std::vector<int>{90, 180, 270, 0}));
  // Any object kind re-shows the stairs of the new rotation.
  EXPECT_EQ(MarkerKeys(home()), (std::vector<Vec3>{{1, 1, 0}, {-1, 1, 0}}));
  home().RotatePositive(false);
  EXPECT_EQ(home().currentRotation, 270);
  EXPECT_EQ(MarkerKeys(home()), (std::vector<Vec3>{{0, 0, 270}, {1, 0, 270}, {2, 0, 270}}));

  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  home().RotatePositive(true);
  EXPECT_EQ(MarkerKeys(home()).size(), 6u) << "the floor tool re-shows floors: 16 less 3 built, 7 busy";
}

struct FloorStepCase {
  int from;
  bool up;
  int to;
};

TEST_F(ModeTest, LevelStepsStayWithinTheThreeLevelsAndReshowWithPlainKinds) {
  StartHome();
  for (FloorStepCase c : {FloorStepCase{2, true, 2}, {0, false, 0}, {0, true, 1}, {1, true, 2}, {2, false, 1}}) {
    home().currentLevel = c.from;
    home().ChangeFloor(c.up);
    EXPECT_EQ(home().currentLevel, c.to) << c.from << (c.up ? " up" : " down");
  }

  // The door tool becomes the wall tool: every unbuilt wall position is shown, not only doors.
  home().currentLevel = 0;
  BuildTile(1, 1);
  BuildTile(2, 2);  // two inner corners, at (1, 2) and (2, 1): four walls that are no door candidates
  home().SetBuildType(BuildType::Wall, WallType::Door, TileType::Floor);
  EXPECT_EQ(MarkerKeys(home()).size(), 4u);
  home().ChangeFloor(false);
  EXPECT_EQ(home().wallType, WallType::Wall);
  EXPECT_EQ(MarkerKeys(home()).size(), 8u);

  // The stair tool loses its object kind and shows nothing.
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  home().ChangeFloor(true);
  EXPECT_EQ(home().tileType, TileType::Floor);
  EXPECT_TRUE(MarkerKeys(home()).empty());
}

TEST_F(ModeTest, EnteringConstructionModeHighlightsTheToolOfTheSite) {
  std::vector<SceneObject*> bb, pp;
  extraScene = [&](Scene& s) {
    for (int i = 0; i < 8; ++i) bb.push_back(s.CreateObject("bb" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) pp.push_back(s.CreateObject("pp" + std::to_string(i)));
  };
  StartHome([&](HomeConstructor& h) {
    for (auto* o : bb) h.bb.push_back(o);
    for (auto* o : pp) h.pp.push_back(o);
    h.bb[6] = nullptr;  // scene data may leave gaps
  });
  home().Level0();
  home().StartConstructMode(true);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bb[i]->activeSelf(), i == 0 || i == 6) << i;
  EXPECT_TRUE(pp[0]->activeSelf());
  EXPECT_FALSE(pp[1]->activeSelf());
  EXPECT_EQ(MarkerKeys(home()).size(), 16u);

  home().StartConstructMode(false);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bb[i]->activeSelf(), i == 7 || i == 6) << i;
  EXPECT_FALSE(pp[0]->activeSelf());
  EXPECT_TRUE(pp[1]->activeSelf());
  EXPECT_TRUE(MarkerKeys(home()).empty());
  EXPECT_TRUE(digFake->activeSelf());
}

TEST_F(ModeTest, TappingBuildsOnlyEmptyPositions) {
  StartHome();
  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  auto tile = Tile(0, 1, 1);
  home().ClickHit(ColliderOf(*tile));
  EXPECT_EQ(tile->state, 1);
  home().ClickHit(ColliderOf(*tile));  // built
  EXPECT_EQ(BuiltElements().size(), 1u);

  home().SetBuildType(BuildType::Wall, WallType::Wall, TileType::Floor);
  auto wall = Wall(0, 0, 1, 0);
  wall->SetRed();
  home().ClickHit(ColliderOf(*wall));
  EXPECT_EQ(wall->state, -1);
  EXPECT_EQ(BuiltElements().size(), 1u);

  auto other = Wall(0, 1, 2, 90);
  home().ClickHit(ColliderOf(*other));  // the collider sits two levels below the model root
  EXPECT_EQ(other->state, 1);
  EXPECT_EQ(BuiltElements().back(), "Wall3");
}

}  // namespace
}  // namespace regolith::home_test
