// Placement markers of each tool and what building each kind of piece does.
#include <gtest/gtest.h>

#include <algorithm>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

using PlacementTest = HomeTest;

// Keys of the pieces showing an available marker (state 0 with a model), once each, in order.
std::vector<Vec3> AvailableMarkers(const HomeConstructor& home) {
  // Quadratic search instead of a set, so the keys keep the order of their first appearance and
  // tests can compare whole lists.
  std::vector<Vec3> keys;
  for (const auto& p : home.tempObjects) {
    // State 0 alone is not enough: a free position without a model shows nothing. A refused
    // position has state -1 and is left out as well.
    if (p->state != 0 || !p->obj) continue;
    // Needed because tempObjects may hold one piece twice, as it does for turret positions.
    if (std::none_of(keys.begin(), keys.end(), [&](const Vec3& k) { return ExactEqual(k, p->key); }))
      keys.push_back(p->key);
  }
  return keys;
}

TEST_F(PlacementTest, FloorMarkersSkipBuiltAndBusyCells) {
  StartHome();
  home().ShowAvailableFloors();
  EXPECT_EQ(AvailableMarkers(home()).size(), 16u);
  for (const auto& p : home().tempObjects) EXPECT_EQ(p->obj->name, "Tile0");

  // Both walls below border this tile. Their keys name the outside cell, so (1, 1, 0) stands on
  // its left side and (2, 2, 90) on its upper side.
  BuildTile(2, 1);
  BuildWall(1, 1, 0, WallType::Door);  // busy: its outside cell and the two cells beside the door
  BuildWall(2, 2, 90);                 // busy: its outside cell
  for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(1, 2), Vec2(2, 2)}) EXPECT_TRUE(Tile(0, c.x, c.y)->busy);
  // The tile's right neighbour has no wall against it and must stay available.
  EXPECT_FALSE(Tile(0, 3, 1)->busy);

  home().ShowAvailableFloors();
  std::vector<Vec3> expected;
  // Walks x outside and y inside, since the vectors are compared in order and the markers come
  // column by column.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const Vec2 c(i, j);
      if (ExactEqual(c, Vec2(2, 1)) || Tile(0, c.x, c.y)->busy) continue;
      expected.push_back(Vec3(c.x, c.y, 0));
    }
  EXPECT_EQ(AvailableMarkers(home()), expected);
  // 16 cells less the built tile and the four busy ones leaves 11; this guards the expected list
  // itself, which is derived from the busy flags.
  EXPECT_EQ(expected.size(), 11u);
}

TEST_F(PlacementTest, ChangingToolClearsTheOldMarkers) {
  StartHome();
  BuildTile(1, 1);
  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  // Fetched before the tool changes, so the same position can be examined after its marker is
  // gone.
  auto floorMarker = Tile(0, 0, 0);
  ASSERT_TRUE(floorMarker->obj);

  home().SetBuildType(BuildType::Wall, WallType::Wall, TileType::Floor);
  EXPECT_FALSE(floorMarker->obj);
  EXPECT_EQ(floorMarker->state, 0);
  // One marker for each side of cell (1, 1), keyed by the neighbouring cell and turned towards the
  // tile.
  EXPECT_EQ(AvailableMarkers(home()), (std::vector<Vec3>{{0, 1, 0}, {1, 2, 90}, {2, 1, 180}, {1, 0, 270}}));
  Step();
  EXPECT_EQ(BuiltElements(), (std::vector<std::string>{"Tile3"})) << "markers are not builds";
  EXPECT_TRUE(Tile(0, 1, 1)->obj) << "built pieces keep their models";
}

TEST_F(PlacementTest, StairToolOffersTheChosenRotationAndWallStairsOpenNothing) {
  StartHome();
  BuildRoom({{0, 1}, {1, 1}, {2, 1}});
  // Set explicitly, so the stairs are offered on the ground level whatever level BuildRoom left
  // current.
  home().currentLevel = 0;
  home().currentRotation = 90;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  // These cells lie outside the room along its upper wall, where rotation 90 faces the room.
  EXPECT_EQ(AvailableMarkers(home()), (std::vector<Vec3>{{0, 2, 90}, {1, 2, 90}, {2, 2, 90}}));
  for (const auto& p : home().tempObjects) EXPECT_EQ(p->meshNum, 0);

  auto wallStair = Stair(0, 1, 2, 90);
  wallStair->Build(3);
  // The tool was set to Stair; the piece turned itself into a wall stair because of where it
  // stands.
  EXPECT_EQ(wallStair->tileType, TileType::StairWall);
  EXPECT_EQ(wallStair->meshNum, 8);
  for (const auto& [cell, upper] : home().fl[1]) EXPECT_EQ(upper->state, 0);

  // A turret built on a stair position keeps its own mesh, and its place in the stair table.
  home().tileType = TileType::Turret;
  Stair(0, 1, 1, 0)->Build(3);
  EXPECT_EQ(Stair(0, 1, 1, 0)->meshNum, 7);
  EXPECT_EQ(Stair(0, 1, 1, 0)->tileType, TileType::Turret);
  // A turret clicked on one of the turret tool's own markers is listed here, while one built on a
  // stair position is not.
  EXPECT_TRUE(home().builtTurrets[0].empty());
}

TEST_F(PlacementTest, AStairInACellOpensItsExitAbove) {
  StartHome();
  BuildRoom({{0, 2}, {1, 2}, {2, 2}});
  // The closed room has already put a roof tile over this cell, and the stair has to convert that
  // tile.
  auto above = Tile(1, 1, 2);
  ASSERT_TRUE(above && above->roof);

  home().tileType = TileType::Stair;
  auto stair = Stair(0, 1, 2, 180);
  stair->Build(3);
  EXPECT_EQ(stair->meshNum, 3);
  EXPECT_EQ(above->state, 2);
  EXPECT_TRUE(above->isLadderExit);
  EXPECT_FALSE(above->roof);
  ASSERT_TRUE(above->building);
  EXPECT_EQ(above->building->level, 1);

  // The side opposite the stair's direction is the exit: door only. The others never hold one.
  EXPECT_TRUE(Wall(1, 0, 2, 0)->canBeDoorOnly);
  // The exit wall is keyed (0, 2, 0): the stair's 180 plus a half turn gives 0. These are the
  // remaining three sides of cell (1, 2).
  for (Vec3 k : {Vec3(1, 3, 90), Vec3(2, 2, 180), Vec3(1, 1, 270)}) {
    auto side = Wall(1, k.x, k.y, k.z);
    ASSERT_TRUE(side) << ToString(k);
    EXPECT_TRUE(side->neverCanBeDoor) << ToString(k);
  }

  // Building the stair has moved the home up a level, so the tools chosen below work on level 1.
  ASSERT_EQ(home().currentLevel, 1);
  home().SetBuildType(BuildType::Wall, WallType::Wall, TileType::Floor);
  EXPECT_EQ(Wall(1, 0, 2, 0)->state, -1) << "plain walls may not close the exit";
  EXPECT_EQ(Wall(1, 2, 2, 180)->state, 0);
  home().SetBuildType(BuildType::Wall, WallType::Door, TileType::Floor);
  // Exactly one marker, because the other three sides refuse doors.
  EXPECT_EQ(AvailableMarkers(home()), (std::vector<Vec3>{{0, 2, 0}}));
  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  for (const Vec3& k : AvailableMarkers(home())) EXPECT_FALSE(ExactEqual(k, Vec3(1, 2, 0))) << "the exit is no floor";
}

TEST_F(PlacementTest, ABuiltTurretStaysWhenMarkersAreClearedAndGoesWithAReset) {
  StartHome();
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
  ASSERT_EQ(home().toBeDestroyedObjects.size(), 16u);
  EXPECT_EQ(home().tempObjects.size(), 32u) << "each temporary position is listed twice";
  // A raw pointer into a list that the tool change empties; after that change the test looks only
  // at the model handles.
  StairObject* turret = home().toBeDestroyedObjects[5].get();
  EXPECT_EQ(turret->meshNum, 4);

  // Goes through the same entry as a tap, passing the object that carries the collider.
  home().ClickHit(ColliderOf(*turret));
  EXPECT_EQ(turret->meshNum, 7);
  EXPECT_EQ(BuiltElements(), (std::vector<std::string>{"Stair7"}));
  ASSERT_EQ(home().builtTurrets[0].size(), 1u);
  EXPECT_EQ(home().builtTurrets[0].Get(CellOf(turret->key)), turret);

  // An unclicked marker serves as the control: it must vanish in the same clearing that spares the
  // turret.
  Ref<SceneObject> otherModel = home().toBeDestroyedObjects[0]->obj;
  Ref<SceneObject> turretModel = turret->obj;
  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  // The handles are read after a full frame, so a removal that waits for the end of the frame
  // counts too.
  Step();
  EXPECT_TRUE(turretModel) << "clearing the markers must not remove a built turret";
  EXPECT_FALSE(otherModel);
  EXPECT_TRUE(home().toBeDestroyedObjects.empty());

  home().ResetBuilding();
  Step();
  EXPECT_FALSE(turretModel);
  EXPECT_TRUE(home().builtTurrets[0].empty());
}

TEST_F(PlacementTest, TheDiggerIsPlacedOnce) {
  StartHome();
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Digger);
  EXPECT_TRUE(digFake->activeSelf());
  // The collider is on the child, so the child is passed rather than digFake itself.
  home().ClickHit(*digFakeBody);
  EXPECT_TRUE(home().diggerIsReady);
  EXPECT_TRUE(digReal->activeSelf());
  EXPECT_FALSE(digFake->activeSelf());
  // Asks for the marker again directly, which must not bring it back once diggerIsReady is set.
  home().ShowAvailableDiggers();
  EXPECT_FALSE(digFake->activeSelf()) << "never offered again";
  EXPECT_TRUE(BuiltElements().empty());
}

}  // namespace
}  // namespace regolith::home_test
