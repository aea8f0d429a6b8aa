// The grid, the pieces and the buildings: placement, founding, growing and merging buildings,
// their wall positions, door candidates, the reserved last door, and finishing.
#include <gtest/gtest.h>

#include "construction/model_parts.h"
#include "home_fixture.h"

namespace regolith::home_test {
namespace {

using BuildingsTest = HomeTest;

TEST_F(BuildingsTest, StartPlotRotationsAndPlacement) {
  StartHome();
  EXPECT_EQ(home().fl[0].size(), 16u);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      auto tile = Tile(0, i, j);
      ASSERT_TRUE(tile);
      EXPECT_TRUE(ExactEqual(tile->key, Vec3(i, j, 0)));
      EXPECT_FALSE(tile->roof) << "no roof on the ground";
    }
  EXPECT_TRUE(home().fl[1].empty() && home().fl[2].empty());
  EXPECT_EQ(home().transform().localScale(), Vec3(0.75f, 0.75f, 0.75f));

  // Rotations stay within 0, 90, 180 and 270, so a step wraps at both ends: 270 + 90 gives 0, and
  // 0 - 90 gives 270 rather than -90.
  EXPECT_EQ(ConstructObject::RotateBy90(270, 1), 0);
  EXPECT_EQ(ConstructObject::RotateBy90(0, -1), 270);
  EXPECT_EQ(ConstructObject::RotateBy90(90, 1), 180);

  const Vec3 origin(10, 1, -5);
  home().transform().SetPosition(origin);
  TileObject upper(home().grid(), Vec2(2, 3), 1);
  // Cell (2, 3) of level 1 lies at 4.5 * 2 = 9 along x, 3 * 1 = 3 up and 4.5 * 3 = 13.5 along z
  // from the home's origin. The home's 0.75 scale plays no part in this sum. The roof hangs from
  // the same cell one storey lower, which is why its height offset is 0.
  EXPECT_EQ(upper.WorldPosition(), origin + Vec3(9, 3, 13.5f));
  ASSERT_TRUE(upper.roof);
  EXPECT_EQ(upper.roof->position(), origin + Vec3(9, 0, 13.5f));
  EXPECT_EQ(upper.roof->name, "Tile4");
  EXPECT_EQ(upper.roof->GetComponent<ConstructElement>()->construct.get(), &upper);
}

TEST_F(BuildingsTest, EmptinessOfPositions) {
  StartHome();
  auto tile = Tile(0, 1, 1);
  EXPECT_TRUE(tile->IsEmpty());
  tile->busy = true;
  EXPECT_FALSE(tile->IsEmpty()) << "a busy empty tile is not empty";
  // Cleared first, so that the next check rests on the ladder-exit flag alone.
  tile->busy = false;
  tile->isLadderExit = true;
  EXPECT_FALSE(tile->IsEmpty());

  // Wall positions exist only around built floors, so a floor has to come first. Cell (2, 2)
  // brings the position (1, 2, 0), whose outside cell is (1, 2).
  BuildTile(2, 2);
  auto wall = Wall(0, 1, 2, 0);
  wall->SetRed();
  EXPECT_EQ(wall->state, -1);
  EXPECT_TRUE(wall->IsEmpty()) << "a red marker still counts as empty";
  EXPECT_FALSE(wall->Select(true)) << "a red marker cannot be selected";
  wall->Show(true);
  EXPECT_TRUE(wall->Select(true));
  EXPECT_EQ(wall->meshNum, 1);
}

TEST_F(BuildingsTest, FoundingAndGrowingABuilding) {
  StartHome();
  BuildTile(1, 1);
  ASSERT_EQ(home().buildings[0].size(), 1u);
  Building* b = home().buildings[0][0].get();
  EXPECT_EQ(Tile(0, 1, 1)->building.get(), b);
  // The order matters here: a new floor adds its sides as (x-1, y), (x, y+1), (x+1, y), (x, y-1),
  // with rotations 0, 90, 180 and 270.
  EXPECT_EQ(KeysOf(b->GetWalls()), (std::vector<Vec3>{{0, 1, 0}, {1, 2, 90}, {2, 1, 180}, {1, 0, 270}}));
  // A wall (x, y, r) belongs to the built cell beside its outside cell: (-1, 0, 0) to (0, 0).
  BuildTile(0, 0);
  EXPECT_TRUE(Wall(0, -1, 0, 0));
  EXPECT_NE(Tile(0, 0, 0)->building.get(), b) << "(0, 0) only touches (1, 1) at a corner";

  // Showing the walls gives the position a marker object, without which there would be nothing to
  // see destroyed below.
  home().ShowAvailableWalls();
  Ref<WallObject> removed = Wall(0, 2, 1, 180);
  Ref<SceneObject> removedMarker = removed->obj;
  ASSERT_TRUE(removedMarker);
  BuildTile(2, 1);
  EXPECT_FALSE(Wall(0, 2, 1, 180)) << "the wall on the cell that became floor is gone";
  EXPECT_FALSE(removed) << "and so is the position itself";
  // The wall position must be gone as soon as BuildTile returns, while its marker is looked at
  // only after a step.
  Step();
  EXPECT_FALSE(removedMarker) << "with its marker";
  EXPECT_EQ(Tile(0, 2, 1)->building.get(), b);
  // The surviving walls keep their order and the new floor's are appended. Of four walls one goes,
  // and (2, 1) adds three, since its side toward (1, 1) is now inside the building: 4 - 1 + 3 = 6.
  EXPECT_EQ(KeysOf(b->GetWalls()),
            (std::vector<Vec3>{{0, 1, 0}, {1, 2, 90}, {1, 0, 270}, {2, 2, 90}, {3, 1, 180}, {2, 0, 270}}));
  EXPECT_EQ(KeysOf(b->GetTiles()), (std::vector<Vec3>{{1, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(BuiltElements(), (std::vector<std::string>{"Tile3", "Tile3", "Tile3"}));
}

TEST_F(BuildingsTest, ATileBetweenBuildingsJoinsTheOneMetFirst) {
  StartHome();
  // Founded in the reverse of the order in which (1, 1) visits them: (x-1, y), (x, y+1), (x+1, y).
  BuildTile(2, 1);
  BuildTile(1, 2);
  BuildTile(0, 1);
  ASSERT_EQ(home().buildings[0].size(), 3u);
  // The building at (0, 1) was founded last but is visited first, so a merge that went by founding
  // order would keep a different one and fail here.
  Building* first = Tile(0, 0, 1)->building.get();
  const Color colour = first->color();

  BuildTile(1, 1);
  ASSERT_EQ(home().buildings[0].size(), 1u);
  EXPECT_EQ(home().buildings[0][0].get(), first);
  EXPECT_EQ(first->color(), colour);
  // The new tile first, then the collected buildings from the last down to the second.
  EXPECT_EQ(KeysOf(first->GetTiles()), (std::vector<Vec3>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}}));
  for (const auto& t : first->GetTiles()) EXPECT_EQ(t->building.get(), first);
  // Four cells have 16 sides, and the three joints of the T use up two each: 16 - 6 = 10.
  EXPECT_EQ(first->GetWalls().size(), 10u);  // a T of four cells
  for (const auto& w : first->GetWalls()) {
    EXPECT_EQ(w->building.get(), first);
    EXPECT_FALSE(ExactEqual(Vec3(w->key.x, w->key.y, 0), Vec3(1, 1, 0))) << "no wall left on the new floor";
  }
  // With one building on the level, the level's own wall table must hold the same number, so the
  // merge left no stale positions behind.
  EXPECT_EQ(home().wl[0].size(), 10u);
}

TEST_F(BuildingsTest, InnerCornersAreNeverDoorCandidates) {
  StartHome();
  BuildTile(1, 1);  // owns (1, 2, 90)
  BuildTile(2, 2);  // owns (1, 2, 0): the same outside cell, 90 degrees apart
  // The two floors touch only at a corner and so belong to different buildings. The inner-corner
  // rule therefore has to look at all walls sharing an outside cell, not just those of one
  // building.
  EXPECT_FALSE(Wall(0, 1, 2, 90)->canBeDoor);
  EXPECT_FALSE(Wall(0, 1, 2, 0)->canBeDoor);
  EXPECT_TRUE(Wall(0, 0, 1, 0)->canBeDoor);
  BuildWall(0, 1, 0);
  EXPECT_FALSE(Wall(0, 1, 2, 90)->canBeDoor) << "recomputed by the door check, still an inner corner";
}

// An L of three tiles: eight wall positions, two of them an inner corner at (1, 2).
// After building all but (1, 2, 0), (1, 2, 90) and `last`, `last` is the only candidate.
struct LastDoorCase {
  // The kind used for the walls built before the last candidate is reached.
  WallType kind;
  // State of the reserved position right after that: -1 is red, 0 is open.
  int expectedState;
  // GoogleTest finds this by argument lookup and names the case by its wall kind in messages.
  friend void PrintTo(const LastDoorCase& c, std::ostream* os) { *os << ToString(c.kind); }
};

class LastDoorTest : public HomeTest, public ::testing::WithParamInterface<LastDoorCase> {};

TEST_P(LastDoorTest, TheLastCandidateIsReservedAndRedOnlyWithThePlainWallTool) {
  StartHome();
  for (Vec2 c : {Vec2(1, 1), Vec2(2, 1), Vec2(2, 2)}) BuildTile(c.x, c.y);
  Building* b = Tile(0, 1, 1)->building.get();
  // Three cells have 12 sides and the two joints take four, which leaves 8.
  ASSERT_EQ(b->GetWalls().size(), 8u);
  const Vec3 last(3, 2, 180);
  for (Vec3 k : KeysOf(b->GetWalls())) {
    if (ExactEqual(k, last) || ExactEqual(k, Vec3(1, 2, 0)) || ExactEqual(k, Vec3(1, 2, 90))) continue;
    // Six of the eight positions are candidates and the loop builds five. The check runs before
    // each build, so even on the fifth pass two are still open.
    EXPECT_FALSE(b->lastDoor()) << "more than one candidate is left";
    BuildWall(k.x, k.y, k.z, GetParam().kind);
  }
  ASSERT_TRUE(b->lastDoor());
  EXPECT_EQ(b->lastDoor().get(), Wall(0, 3, 2, 180));
  EXPECT_EQ(Wall(0, 3, 2, 180)->state, GetParam().expectedState);
  EXPECT_FALSE(b->isolated());

  // The wall tools show the reserved position red; the door tool offers it.
  home().SetBuildType(BuildType::Wall, WallType::BigWindow, TileType::Floor);
  EXPECT_EQ(Wall(0, 3, 2, 180)->state, -1);
  home().SetBuildType(BuildType::Wall, WallType::Door, TileType::Floor);
  EXPECT_EQ(Wall(0, 3, 2, 180)->state, 0);
  EXPECT_EQ(Wall(0, 3, 2, 180)->meshNum, 0);

  BuildWall(3, 2, 180, WallType::Door);
  EXPECT_TRUE(b->hasDoor());
  EXPECT_FALSE(b->lastDoor());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LastDoorTest,
                         ::testing::Values(LastDoorCase{WallType::Wall, -1}, LastDoorCase{WallType::SmallWindow, 0}));

TEST_F(BuildingsTest, FinishingARowMakesTheNextLevelAndItsStairPositions) {
  StartHome();
  const Vec3 door(1, 0, 270);
  BuildRoom({{0, 1}, {1, 1}, {2, 1}}, &door);
  Building* b = Tile(0, 1, 1)->building.get();
  EXPECT_TRUE(b->isolated());
  EXPECT_TRUE(b->hasDoor());
  EXPECT_EQ(home().currentLevel, 1) << "the last wall moves the editor up";

  ASSERT_EQ(home().fl[1].size(), 3u);
  for (float x : {0.f, 1.f, 2.f}) {
    auto upper = Tile(1, x, 1);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->state, 0);
    EXPECT_TRUE(upper->roof);
  }
  std::vector<Vec3> inside, alongWalls;
  // Splits the stair positions into those standing along a wall and those free inside the room,
  // keeping the table's order.
  for (const auto& [key, stair] : home().st[0]) (stair->isAtWall ? alongWalls : inside).push_back(key);
  EXPECT_EQ(inside, (std::vector<Vec3>{{1, 1, 0}, {1, 1, 180}}));
  // Every built wall but the door carries one.
  EXPECT_EQ(alongWalls.size(), b->GetWalls().size() - 1);
  EXPECT_FALSE(home().st[0].Contains(door));
  // Eight walls less the door give 7, plus the 2 inside make 9, and the building and the level
  // must agree on that.
  EXPECT_EQ(KeysOf(b->GetStairs()).size(), home().st[0].size());

  // Building in a finished building does not finish it again.
  home().tileType = TileType::Stair;
  Stair(0, 1, 1, 0)->Build(3);
  EXPECT_EQ(home().fl[1].size(), 3u);
  EXPECT_EQ(home().st[0].size(), inside.size() + alongWalls.size());
  EXPECT_EQ(home().currentLevel, 1);
}

TEST_F(BuildingsTest, ASingleCellHasNoStairInsideAndTheTopLevelMakesNothingAbove) {
  StartHome();
  BuildRoom({{1, 1}});
  for (const auto& [key, stair] : home().st[0]) EXPECT_TRUE(stair->isAtWall);
  // BuildRoom was given no door here, so none of the four walls is left out.
  EXPECT_EQ(home().st[0].size(), 4u);
  EXPECT_EQ(home().currentLevel, 1);

  // A room on the top level: finishing it leaves the editor there and makes no level 3, and no
  // stairs that would lead above the top storey.
  home().currentLevel = 2;
  // Floor positions on an upper level normally come from finishing the room below. Level 1 is
  // skipped here, so the position is added by hand.
  home().grid().AddTile(2, Vec2(1, 1));
  BuildRoom({{1, 1}});
  EXPECT_TRUE(Tile(2, 1, 1)->building->isolated());
  EXPECT_EQ(home().currentLevel, 2);
  EXPECT_TRUE(home().st[2].empty());
}

TEST_F(BuildingsTest, UpperLevelDoorsMustOpenOntoAFloorPosition) {
  StartHome();
  BuildRoom({{1, 1}, {2, 1}});
  // BuildTile works on the editor's current level, so the floor below lands on level 1 only if
  // finishing the room has moved the editor up.
  ASSERT_EQ(home().currentLevel, 1);
  BuildTile(1, 1);
  EXPECT_TRUE(Wall(1, 2, 1, 180)->canBeDoor) << "(2, 1) is a floor position on level 1";
  // The outside cells (0, 1), (1, 2) and (1, 0) have no floor position on level 1, because the
  // room below covers just (1, 1) and (2, 1).
  for (Vec3 k : {Vec3(0, 1, 0), Vec3(1, 2, 90), Vec3(1, 0, 270)})
    EXPECT_FALSE(Wall(1, k.x, k.y, k.z)->canBeDoor) << ToString(k);
  EXPECT_EQ(Tile(1, 1, 1)->building->level, 1);
  EXPECT_FALSE(Tile(1, 1, 1)->roof) << "the floor replaces the ceiling below";
}

TEST_F(BuildingsTest, TheStateDumpNamesPiecesByKey) {
  StartHome();
  BuildTile(1, 1);
  BuildWall(0, 1, 0);
  home().SetBuildType(BuildType::Wall, WallType::Door, TileType::Floor);
  const nlohmann::ordered_json dump = home().DumpState();
  const auto& level0 = dump["levels"][0];
  EXPECT_EQ(level0["floors"].size(), 16u);
  // Floors are listed with x as the outer index, four to a row, so (1, 1) is entry 4 * 1 + 1 = 5.
  EXPECT_EQ(level0["floors"][5]["key"], (nlohmann::ordered_json{{"x", 1.0}, {"y", 1.0}, {"z", 0.0}}));
  EXPECT_EQ(level0["floors"][5]["mesh"], 3);
  EXPECT_EQ(level0["floors"][0]["mesh"], -1) << "no model";
  // Entry 1 is cell (0, 1), the outside cell of the wall just built, and a wall makes that cell
  // busy.
  EXPECT_EQ(level0["floors"][1]["busy"], true);
  const auto& wall = level0["walls"][0];
  EXPECT_EQ(wall["key"]["x"], 0.0);
  EXPECT_EQ(wall["state"], 1);
  EXPECT_EQ(wall["wallType"], "Wall");
  EXPECT_EQ(wall["mesh"], 3);
  EXPECT_EQ(level0["walls"][1]["mesh"], 0) << "a door marker";
  EXPECT_EQ(level0["buildings"][0]["tiles"].size(), 1u);
  // One wall of four is built, so three door candidates remain and nothing is reserved yet.
  EXPECT_TRUE(level0["buildings"][0]["lastDoor"].is_null());
  EXPECT_EQ(dump["currentLevel"], 0);
  EXPECT_EQ(dump["buildType"], "Wall");
  // The tool's wall kind is kept apart from that of the pieces: the built wall above still reports
  // "Wall".
  EXPECT_EQ(dump["wallType"], "Door");
}

}  // namespace
}  // namespace regolith::home_test

namespace regolith::home_test {
namespace {

class BuildingColourTest : public HomeTest {};

TEST_F(BuildingColourTest, AFinishedBuildingsWallsTakeItsColourAndKeepItWhenRemodelled) {
  StartHome();
  BuildTile(1, 1);
  BuildWall(0, 1, 0);
  BuildWall(1, 2, 90);
  auto first = Wall(0, 0, 1, 0);
  // Taken while the building is still open, to compare with the material its walls carry once it
  // is finished.
  const MaterialPtr before = model_parts::RendererBelow(first->obj->GetChild(0)->GetChild(0))->sharedMaterial();
  BuildWall(2, 1, 180);
  // After three plain walls this is the one candidate left, so the door is the piece that finishes
  // the building and triggers the colouring.
  BuildWall(1, 0, 270, WallType::Door);
  const Building& building = *Tile(0, 1, 1)->building;
  ASSERT_TRUE(building.isolated());
  // Halfway from white to the building's colour: a channel of 0.2 becomes 1 + (0.2 - 1) * 0.5 =
  // 0.6.
  const Color expected = Color::Lerp(Color::white(), building.color(), 0.5f);
  for (const auto& wall : building.GetWalls()) {
    SceneObject* body = wall->obj->GetChild(0);
    // Both variants under the body are checked, so a wall that changes from one to the other keeps
    // the colour.
    for (int variant = 0; variant < 2; ++variant) {
      const MaterialPtr& m = model_parts::RendererBelow(body->GetChild(variant))->sharedMaterial();
      // Compares the material pointers: a finished wall must hold another material, since
      // recolouring the shared one would tint whatever else uses it.
      ASSERT_NE(m, before);
      EXPECT_EQ(m->color, expected);
    }
  }
  EXPECT_EQ(before->color, Color::white()) << "the shared template material must stay untouched";
}

}  // namespace
}  // namespace regolith::home_test
