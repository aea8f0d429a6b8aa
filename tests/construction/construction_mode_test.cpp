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

namespace regolith::home_test {
namespace {

using ViewTest = HomeTest;

TEST_F(ViewTest, ToolAndLevelChangesClearTheOldMarkersFirst) {
  StartHome();
  BuildRoom({{0, 1}, {1, 1}, {2, 1}});
  home().currentLevel = 0;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  ASSERT_FALSE(MarkerKeys(home()).empty());
  home().ChangeFloor(true);
  EXPECT_TRUE(home().tempObjects.empty()) << "the stair markers of the level below are gone";
  EXPECT_EQ(home().hint(), "Choose a tool.");

  // Turrets on level 1; stepping down takes their temporary positions away, and the model of
  // one that was on show can no longer be tapped into a stair.
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
  ASSERT_EQ(home().toBeDestroyedObjects.size(), 3u);
  SceneObject& oldMarker = ColliderOf(*home().toBeDestroyedObjects[0]);
  home().ChangeFloor(false);
  EXPECT_TRUE(home().toBeDestroyedObjects.empty());
  EXPECT_TRUE(home().tempObjects.empty());
  home().ClickHit(oldMarker);
  Step();
  EXPECT_EQ(BuiltElements().size(), 11u) << "three floors and eight walls; nothing from the old marker";
}

TEST_F(ViewTest, FinishingARoomShowsTheToolsMarkersOnTheNewLevel) {
  StartHome();
  // Room A (2 x 1) finished, a floor built over half of it; then room B on the ground, finished
  // by taps: three walls, then the door kept for it.
  BuildRoom({{0, 0}, {1, 0}});
  BuildTile(0, 0);
  home().currentLevel = 0;
  BuildTile(3, 3);
  home().SetBuildType(BuildType::Wall, WallType::Wall, TileType::Floor);
  const std::vector<Vec3> keys = KeysOf(Tile(0, 3, 3)->building->GetWalls());
  for (size_t i = 0; i + 1 < keys.size(); ++i) home().ClickHit(ColliderOf(*Wall(0, keys[i].x, keys[i].y, keys[i].z)));
  const Vec3 last = keys.back();
  ASSERT_EQ(Wall(0, last.x, last.y, last.z)->state, -1) << "the last position is kept for the door";
  home().SetBuildType(BuildType::Wall, WallType::Door, TileType::Floor);
  home().ClickHit(ColliderOf(*Wall(0, last.x, last.y, last.z)));
  EXPECT_EQ(home().currentLevel, 1);
  // The door tool's markers are now those of level 1: the one door place of the floor over A.
  EXPECT_EQ(MarkerKeys(home()), (std::vector<Vec3>{{1, 0, 180}}));
  for (const auto& p : home().tempObjects) EXPECT_EQ(p->level, 1) << ToString(p->key);
}

TEST_F(ViewTest, TheReleasedReservedDoorShowsAsAvailableAtOnce) {
  StartHome();
  BuildTile(1, 1);
  home().SetBuildType(BuildType::Wall, WallType::Wall, TileType::Floor);
  for (Vec3 k : {Vec3(0, 1, 0), Vec3(1, 2, 90), Vec3(1, 0, 270)}) home().ClickHit(ColliderOf(*Wall(0, k.x, k.y, k.z)));
  WallObject* reserved = Wall(0, 2, 1, 180);
  ASSERT_EQ(reserved->state, -1);
  EXPECT_EQ(home().hint(), "Red: kept for the door. Build a door there.");
  // A second candidate appears (a stair's way out below makes a side door-only): the reservation
  // is released, and the position is green again at once.
  Building* b = Tile(0, 1, 1)->building.get();
  Wall(0, 1, 0, 270)->state = 0;  // reopened for the test: an open position that may hold a door
  Wall(0, 1, 0, 270)->SetCanBeDoorOnly();
  b->CheckDoors();
  EXPECT_FALSE(b->lastDoor());
  EXPECT_EQ(reserved->state, 0);
  EXPECT_EQ(reserved->meshNum, 0) << "shown as available, not red";
}

TEST_F(ViewTest, HintsSayWhyAToolShowsNothing) {
  StartHome();
  struct Case {
    BuildType buildType;
    WallType wallType;
    TileType tileType;
    const char* hint;
  };
  home().currentLevel = 0;
  for (Case c :
       {Case{BuildType::OnFloor, WallType::Wall, TileType::Stair, "Stairs need a finished room."},
        {BuildType::Wall, WallType::Wall, TileType::Floor, "Walls go around built floors: build a floor first."},
        {BuildType::Floor, WallType::Wall, TileType::Floor, ""}}) {
    home().SetBuildType(c.buildType, c.wallType, c.tileType);
    EXPECT_EQ(home().hint(), c.hint);
  }
  BuildRoom({{1, 1}, {2, 1}});
  BuildRoom({{1, 1}, {2, 1}});  // level 1
  ASSERT_EQ(home().currentLevel, 2);
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  EXPECT_EQ(home().hint(), "Nothing is built above the top storey.");
  home().currentLevel = 0;
  home().currentRotation = 90;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  EXPECT_FALSE(home().tempObjects.empty()) << "stairs along the walls";
  home().RemoveAllPoints();
  EXPECT_EQ(home().hint(), "");
}

TEST_F(ViewTest, TurretsTakeTheirCellAndFollowTheirLevel) {
  StartHome();
  BuildRoom({{0, 0}, {1, 0}});
  ASSERT_EQ(home().currentLevel, 1);
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
  ASSERT_EQ(home().toBeDestroyedObjects.size(), 2u);
  home().ClickHit(ColliderOf(*home().toBeDestroyedObjects[0]));
  StairObject* turret = home().builtTurrets[1].Get(Vec2(0, 0));
  ASSERT_TRUE(turret);
  EXPECT_EQ(Tile(1, 0, 0)->turret.get(), turret);

  for (TileType tool : {TileType::Turret, TileType::Floor}) {
    home().SetBuildType(tool == TileType::Floor ? BuildType::Floor : BuildType::OnFloor, WallType::Wall, tool);
    for (const auto& p : home().tempObjects)
      EXPECT_FALSE(ExactEqual(p->key, Vec3(0, 0, 0))) << "the turret's cell is taken for " << ToString(tool);
  }
  auto drawn = [&] { return turret->obj->GetComponentInChildren<MeshRenderer>()->enabled(); };
  home().currentLevel = 0;
  home().ChangeLevel();
  EXPECT_FALSE(drawn()) << "a level-1 turret is hidden while the ground is edited";
  home().currentLevel = kWholeHouse;
  home().ChangeLevel();
  EXPECT_TRUE(drawn());
}

TEST_F(ViewTest, AStairUnderABuiltFloorOpensItWithoutRewallingIt) {
  StartHome();
  BuildRoom({{0, 2}, {1, 2}, {2, 2}});
  BuildRoom({{0, 2}, {1, 2}, {2, 2}});  // the same room on level 1, finished
  const Building* upper = Tile(1, 1, 2)->building.get();
  const std::vector<Vec3> upperWalls = KeysOf(upper->GetWalls());
  for (const Vec3& k : upperWalls) ASSERT_EQ(Wall(1, k.x, k.y, k.z)->state, 1);
  Ref<SceneObject> floorModel = Tile(1, 1, 2)->obj;

  home().currentLevel = 0;
  home().tileType = TileType::Stair;
  Stair(0, 1, 2, 180)->Build(3);
  Step();
  EXPECT_EQ(Tile(1, 1, 2)->state, 2);
  EXPECT_TRUE(Tile(1, 1, 2)->isLadderExit);
  EXPECT_FALSE(floorModel) << "the floor over the stair is a hole now";
  EXPECT_EQ(KeysOf(upper->GetWalls()), upperWalls) << "nothing added, nothing lost";
  for (const Vec3& k : upperWalls) EXPECT_EQ(Wall(1, k.x, k.y, k.z)->state, 1) << ToString(k) << " stays built";
  EXPECT_TRUE(home().tempObjects.empty());
}

}  // namespace
}  // namespace regolith::home_test
