// The stored home layout ("data5.json"): what is recorded and when, rebuilding the home from it
// (the whole home from its builds; the ground level from files that hold only keys), and the
// reset of the home.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

using Json = nlohmann::json;

class StorageTest : public HomeTest {
 protected:
  // A new run of the game: the record is read from the file again and the home rebuilt from it.
  void Restart(std::function<void(HomeConstructor&)> configure = {}) {
    SaveHome::Forget();
    analytics().Clear();
    StartHome([configure](HomeConstructor& h) {
      h.loadSavedLayout = true;
      if (configure) configure(h);
    });
  }
  Json Stored() { return Json::parse(ReadFile("data5.json")); }
  // The built home, level by level, as the state dump shows it.
  Json BuiltHome() { return home().DumpState()["levels"]; }
  int WarningsContaining(const std::string& text) {
    int n = 0;
    for (const LogLine& line : log->sink().lines())
      n += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
    return n;
  }

  // Three storeys built as a player would: a 3 x 1 room with a door and both kinds of window, a
  // stair in it, the rooms above it, a second room on the ground built after the editor went up,
  // a turret and the digger.
  void BuildVariedHome() {
    const Vec3 door(1, -1, 270);
    home().currentLevel = 0;
    for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)}) BuildTile(c.x, c.y);
    BuildWall(0, 1, 90, WallType::SmallWindow);
    BuildWall(2, 1, 90, WallType::BigWindow);
    BuildWall(door.x, door.y, door.z, WallType::Door);
    for (Vec3 k : {Vec3(-1, 0, 0), Vec3(1, 1, 90), Vec3(3, 0, 180), Vec3(0, -1, 270), Vec3(2, -1, 270)})
      BuildWall(k.x, k.y, k.z);
    ASSERT_EQ(home().currentLevel, 1) << "the room is finished";
    home().currentLevel = 0;
    home().currentRotation = 0;
    home().tileType = TileType::Stair;
    Stair(0, 1, 0, 0)->Build(3);
    ASSERT_EQ(Tile(1, 1, 0)->state, 2);

    home().currentLevel = 1;
    BuildRoom({{0, 0}, {2, 0}});
    ASSERT_EQ(home().currentLevel, 2);
    BuildTile(1, 0);
    BuildWall(1, 1, 90, WallType::BigWindow);

    // A later room on the ground: its corners belong on the ground too.
    home().currentLevel = 0;
    const Vec3 door2(0, 4, 90);
    BuildRoom({{0, 3}}, &door2);
    home().currentLevel = 0;
    home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
    StairObject* turret = nullptr;
    for (const auto& t : home().toBeDestroyedObjects)
      if (ExactEqual(t->key, Vec3(3, 3, 0))) turret = t.get();
    ASSERT_TRUE(turret);
    home().ClickHit(ColliderOf(*turret));
    home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Digger);
    home().ClickHit(*digFakeBody);
    home().FinishConstruct();
    Step();
  }
};

TEST_F(StorageTest, BuildsAppendNewKeysInOrderAndWriteOncePerFrame) {
  StartHome();
  BuildTile(0, 0);
  BuildTile(1, 0);
  BuildWall(-1, 0, 0);
  EXPECT_FALSE(Exists("data5.json")) << "written at the end of the frame";
  Step();
  const Json stored = Stored();
  EXPECT_EQ(stored["v"].dump(), R"([{"x":0.0,"y":0.0,"z":0.0},{"x":1.0,"y":0.0,"z":0.0}])");
  EXPECT_EQ(stored["w"].dump(), R"([{"x":-1.0,"y":0.0,"z":0.0}])");
  ASSERT_EQ(stored["builds"].size(), 3u);
  EXPECT_EQ(stored["builds"][2].dump(),
            R"({"key":{"x":-1.0,"y":0.0,"z":0.0},"kind":"Wall","level":0,"piece":"Wall","rotation":0})");
  EXPECT_EQ(stored["colors"].size(), 1u) << "one building founded";

  // A key already recorded changes nothing: the file, once removed, is not written again.
  std::filesystem::remove(PathOf("data5.json"));
  home().AddFLoorToSave(Vec3(1, 0, 0));
  home().AddWallToSave(Vec3(-1, 0, 0));
  Step();
  EXPECT_FALSE(Exists("data5.json"));
  home().AddWallToSave(Vec3(0, 1, 90));
  Step();
  EXPECT_EQ(SaveHome::Instance().v.size(), 2u);
  EXPECT_EQ(SaveHome::Instance().w, (std::vector<Vec3>{{-1, 0, 0}, {0, 1, 90}}));
  EXPECT_TRUE(Exists("data5.json"));
}

TEST_F(StorageTest, TheWholeHomeComesBackExactlyAsBuiltAfterARestartAndAReload) {
  StartHome();
  BuildVariedHome();
  const Json built = BuiltHome();
  const std::string stored = ReadFile("data5.json");
  ASSERT_FALSE(built[1]["buildings"].empty());
  ASSERT_FALSE(built[2]["floors"].empty());

  Restart();
  EXPECT_EQ(BuiltHome(), built);
  EXPECT_TRUE(home().diggerIsReady);
  EXPECT_TRUE(digReal->activeSelf());
  EXPECT_EQ(home().currentLevel, kWholeHouse) << "the editor starts in the whole-house view";
  EXPECT_TRUE(home().tempObjects.empty()) << "and shows no markers";
  EXPECT_TRUE(BuiltElements().empty()) << "a restore reports no builds";
  Step(2);
  EXPECT_EQ(ReadFile("data5.json"), stored) << "a restore rewrites nothing";

  // A death reloads the scene: the home comes back the same.
  scene().RequestReload();
  Step(2);
  EXPECT_EQ(BuiltHome(), built);
  EXPECT_EQ(ReadFile("data5.json"), stored);
}

TEST_F(StorageTest, AFileOfKeysOnlyIsRebuiltOnTheGroundWithTheCurrentWallKind) {
  // Spaces the game never writes: if the file is rewritten, the text changes.
  const std::string keysOnly = R"({ "v": [ {"x":1,"y":1,"z":0}, {"x":2,"y":1,"z":0}, {"x":7,"y":7,"z":0} ],)"
                               R"( "w": [ {"x":0,"y":1,"z":0}, {"x":9,"y":9,"z":90}, {"x":3,"y":1,"z":180} ] })";
  WriteFile("data5.json", keysOnly);
  Restart([](HomeConstructor& h) { h.wallType = WallType::SmallWindow; });
  EXPECT_EQ(Tile(0, 1, 1)->state, 1);
  EXPECT_EQ(Tile(0, 2, 1)->state, 1);
  ASSERT_EQ(home().buildings[0].size(), 1u);
  for (Vec3 k : {Vec3(0, 1, 0), Vec3(3, 1, 180)}) {
    auto wall = Wall(0, k.x, k.y, k.z);
    EXPECT_EQ(wall->state, 1);
    EXPECT_EQ(wall->wallType, WallType::SmallWindow) << "the keys keep no kinds";
    EXPECT_EQ(wall->meshNum, 4);
  }
  EXPECT_FALSE(home().fl[0].Contains(Vec2(7, 7)));
  Step(2);
  EXPECT_EQ(ReadFile("data5.json"), keysOnly) << "known keys do not rewrite the file";

  // The next build writes the whole home, builds included, so it comes back whole from then on.
  home().currentLevel = 0;
  BuildTile(0, 0);
  Step();
  const Json stored = Stored();
  EXPECT_EQ(stored["builds"].size(), 5u) << "two floors and two walls restored, one floor built";
  const Json built = BuiltHome();
  Restart([](HomeConstructor& h) { h.wallType = WallType::Wall; });
  EXPECT_EQ(BuiltHome(), built);
}

TEST_F(StorageTest, RepeatedAndUnknownEntriesAreLeftOutInOnePass) {
  // Tens of thousands of repeats of one floor, one build off the grid and one of no known piece.
  const std::string key = R"({"x":1,"y":1,"z":0})";
  const std::string floor = R"({"level":0,"piece":"Floor","key":)" + key + R"(,"kind":"","rotation":0})";
  std::string v, builds;
  for (int i = 0; i < 50000; ++i) {
    v += (i ? "," : "") + key;
    builds += (i ? "," : "") + floor;
  }
  builds += R"(,{"level":0,"piece":"Floor","key":{"x":40,"y":1,"z":0},"kind":"","rotation":0})";
  builds += R"(,{"level":0,"piece":"Chimney","key":{"x":2,"y":1,"z":0},"kind":"","rotation":0})";
  WriteFile("data5.json", R"({"v":[)" + v + R"(],"w":[],"builds":[)" + builds + "]}");

  Restart();
  EXPECT_EQ(Tile(0, 1, 1)->state, 1);
  ASSERT_EQ(home().buildings[0].size(), 1u);
  EXPECT_EQ(home().buildings[0][0]->GetWalls().size(), 4u) << "built once";
  EXPECT_EQ(SaveHome::Instance().v.size(), 1u);
  EXPECT_EQ(WarningsContaining("the stored home has"), 1) << "said once";
}

TEST_F(StorageTest, ResetRemovesEveryPieceAndKeepsTheRecord) {
  StartHome();
  BuildRoom({{1, 1}});
  BuildTile(1, 1);  // level 1
  home().currentLevel = 0;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
  home().ClickHit(ColliderOf(*home().toBeDestroyedObjects[0]));
  home().diggerIsReady = true;
  Step();
  const std::string stored = ReadFile("data5.json");

  home().FinishConstruct();
  home().ResetBuilding();
  Step();
  EXPECT_TRUE(FindObjectsOfType<ConstructElement>().empty()) << "every model is gone";
  EXPECT_EQ(home().fl[0].size(), 16u) << "the whole-house view puts the start plot on the ground";
  for (const auto& [cell, tile] : home().fl[0]) EXPECT_EQ(tile->state, 0);
  for (int level = 0; level < 3; ++level) {
    EXPECT_TRUE(home().buildings[level].empty());
    EXPECT_TRUE(home().wl[level].empty() && home().st[level].empty() && home().cr[level].empty());
    EXPECT_TRUE(home().builtTurrets[level].empty());
    if (level > 0) {
      EXPECT_TRUE(home().fl[level].empty());
    }
  }
  EXPECT_TRUE(home().diggerIsReady);
  EXPECT_EQ(ReadFile("data5.json"), stored);

  home().currentLevel = 1;
  home().ResetBuilding();
  EXPECT_TRUE(home().fl[0].empty());
  EXPECT_EQ(home().fl[1].size(), 16u) << "otherwise the plot goes on the level being edited";
}

}  // namespace
}  // namespace regolith::home_test
