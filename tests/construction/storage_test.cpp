// The stored home layout ("data5.json"): what is recorded and when, rebuilding from it, and the
// reset of the home.
#include <gtest/gtest.h>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

using StorageTest = HomeTest;

TEST_F(StorageTest, BuildsAppendNewKeysInOrderAndWriteOncePerKey) {
  StartHome();
  BuildTile(0, 0);
  BuildTile(1, 0);
  BuildWall(-1, 0, 0);
  EXPECT_EQ(ReadFile("data5.json"),
            R"({"v":[{"x":0.0,"y":0.0,"z":0.0},{"x":1.0,"y":0.0,"z":0.0}],"w":[{"x":-1.0,"y":0.0,"z":0.0}]})");

  // A key already recorded writes nothing: the file, once removed, is not written again.
  std::filesystem::remove(PathOf("data5.json"));
  home().AddFLoorToSave(Vec3(1, 0, 0));
  home().AddWallToSave(Vec3(-1, 0, 0));
  EXPECT_FALSE(Exists("data5.json"));
  home().AddWallToSave(Vec3(0, 1, 90));
  EXPECT_EQ(SaveHome::Instance().v.size(), 2u);
  EXPECT_EQ(SaveHome::Instance().w, (std::vector<Vec3>{{-1, 0, 0}, {0, 1, 90}}));
  EXPECT_TRUE(Exists("data5.json"));
}

// Spaces the game never writes: if the file is rewritten, the text changes.
constexpr const char* kStoredLayout =
    R"({ "v": [ {"x":1,"y":1,"z":0}, {"x":2,"y":1,"z":0}, {"x":7,"y":7,"z":0} ],)"
    R"( "w": [ {"x":0,"y":1,"z":0}, {"x":9,"y":9,"z":90}, {"x":3,"y":1,"z":180} ] })";

TEST_F(StorageTest, TheLayoutIsRebuiltAtStartUpWithTheCurrentWallKind) {
  WriteFile("data5.json", kStoredLayout);
  StartHome([](HomeConstructor& h) {
    h.loadSavedLayout = true;
    h.wallType = WallType::SmallWindow;
  });
  EXPECT_EQ(Tile(0, 1, 1)->state, 1);
  EXPECT_EQ(Tile(0, 2, 1)->state, 1);
  ASSERT_EQ(home().buildings[0].size(), 1u);
  for (Vec3 k : {Vec3(0, 1, 0), Vec3(3, 1, 180)}) {
    auto wall = Wall(0, k.x, k.y, k.z);
    EXPECT_EQ(wall->state, 1);
    EXPECT_EQ(wall->wallType, WallType::SmallWindow) << "the record keeps no kinds";
    EXPECT_EQ(wall->meshNum, 4);
  }
  EXPECT_FALSE(home().fl[0].Contains(Vec2(7, 7)));
  EXPECT_EQ(BuiltElements(), (std::vector<std::string>{"Tile3", "Tile3", "Wall4", "Wall4"}));
  EXPECT_EQ(ReadFile("data5.json"), kStoredLayout) << "known keys do not rewrite the file";
}

TEST_F(StorageTest, LoadingIsOffWhenTheSettingSaysSo) {
  WriteFile("data5.json", kStoredLayout);
  StartHome();
  EXPECT_EQ(Tile(0, 1, 1)->state, 0);
  home().LoadBuilding();
  EXPECT_EQ(Tile(0, 1, 1)->state, 1);
}

TEST_F(StorageTest, ResetRemovesEveryPieceAndKeepsTheRecord) {
  StartHome();
  BuildRoom({{1, 1}});
  BuildTile(1, 1);  // level 1
  home().currentLevel = 0;
  home().tileType = TileType::Turret;
  home().ShowAvailableTurrets();
  home().ClickHit(ColliderOf(*home().toBeDestroyedObjects[0]));
  home().diggerIsReady = true;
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
