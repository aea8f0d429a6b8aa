// Per-level visibility: the current level with its near walls cut, the levels below whole, the
// levels above hidden, and the whole-house view.
#include <gtest/gtest.h>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

bool Shown(const SceneObject* part) {
  const MeshRenderer* r = part ? part->GetComponent<MeshRenderer>() : nullptr;
  return r && r->enabled();
}
SceneObject* Variant(const Ref<SceneObject>& model, int i) { return model->GetChild(0)->GetChild(i); }
bool FullShown(const Ref<SceneObject>& model) { return Shown(Variant(model, 0)); }
bool HalfShown(const Ref<SceneObject>& model) { return Shown(Variant(model, 1)); }

class VisibilityTest : public HomeTest {
 protected:
  // Level 0: a finished 2 x 1 room with a door at (2, 0, 270) and a stair against the wall
  // (0, 1, 0); level 1: one tile built over (1, 1) and a wall (0, 1, 0) beside it; the ceiling
  // over (2, 1) is still the roof model.
  void SetUp() override {
    HomeTest::SetUp();
    StartHome();
    const Vec3 door(2, 0, 270);
    BuildRoom({{1, 1}, {2, 1}}, &door);
    home().tileType = TileType::Stair;
    Stair(0, 0, 1, 0)->Build(3);
    ASSERT_EQ(home().currentLevel, 1);
    BuildTile(1, 1);
    BuildWall(0, 1, 0);
  }
};

TEST_F(VisibilityTest, EditingTheGroundHidesTheLevelsAbove) {
  auto door = Wall(0, 2, 0, 270)->obj;
  SceneObject* leaves = Variant(door, 0)->GetChild(0);
  for (int i = 0; i < 2; ++i) leaves->GetChild(i)->GetComponent<MeshRenderer>()->SetEnabled(false);
  home().currentLevel = 0;
  home().ChangeLevel();
  EXPECT_EQ(home().oldLevel, 0);

  EXPECT_TRUE(Shown(Tile(0, 1, 1)->obj->GetChild(0)));
  for (Vec3 k : {Vec3(0, 1, 0), Vec3(1, 2, 90)}) {
    EXPECT_TRUE(FullShown(Wall(0, k.x, k.y, k.z)->obj)) << ToString(k);
    EXPECT_FALSE(HalfShown(Wall(0, k.x, k.y, k.z)->obj)) << ToString(k);
  }
  for (Vec3 k : {Vec3(3, 1, 180), Vec3(1, 0, 270)}) {
    EXPECT_FALSE(FullShown(Wall(0, k.x, k.y, k.z)->obj)) << ToString(k) << " is cut to half height";
    EXPECT_TRUE(HalfShown(Wall(0, k.x, k.y, k.z)->obj)) << ToString(k);
  }
  EXPECT_TRUE(FullShown(door)) << "doors stay whole";
  EXPECT_TRUE(Shown(leaves->GetChild(0)) && Shown(leaves->GetChild(1)));
  // Corners: the one turned 270 is cut, the one turned 90 never is.
  auto corner270 = home().cr[0].Get(Vec3(3, 0, 270));
  auto corner90 = home().cr[0].Get(Vec3(0, 2, 90));
  ASSERT_TRUE(corner270 && corner90);
  EXPECT_FALSE(FullShown(corner270->obj));
  EXPECT_TRUE(HalfShown(corner270->obj));
  EXPECT_TRUE(FullShown(corner90->obj));
  EXPECT_FALSE(HalfShown(corner90->obj)) << "one post at a time";
  EXPECT_TRUE(Shown(Variant(Stair(0, 0, 1, 0)->obj, 0))) << "stair models on the level are shown";

  // Level 1 is above: its floor, its roofs (the ceiling of level 0) and its walls are hidden.
  EXPECT_FALSE(Shown(Tile(1, 1, 1)->obj->GetChild(0)));
  EXPECT_FALSE(Shown(Tile(1, 2, 1)->roof->GetChild(0)));
  EXPECT_FALSE(FullShown(Wall(1, 0, 1, 0)->obj));
}

TEST_F(VisibilityTest, TheWholeHouseViewShowsEverythingInFull) {
  home().currentLevel = 0;
  home().ChangeLevel();
  home().FinishConstruct();
  EXPECT_EQ(home().currentLevel, 3);
  EXPECT_TRUE(home().tempObjects.empty());

  for (const auto& [key, wall] : home().wl[0]) {
    EXPECT_TRUE(FullShown(wall->obj)) << ToString(key);
    EXPECT_FALSE(HalfShown(wall->obj)) << ToString(key);
  }
  EXPECT_TRUE(FullShown(Wall(1, 0, 1, 0)->obj)) << "hidden while its level was above";
  EXPECT_TRUE(Shown(Tile(1, 1, 1)->obj->GetChild(0)));
  EXPECT_TRUE(Shown(Tile(1, 2, 1)->roof->GetChild(0)));
  auto corner270 = home().cr[0].Get(Vec3(3, 0, 270));
  EXPECT_TRUE(FullShown(corner270->obj));
  EXPECT_FALSE(corner270->hided);
  for (const auto& [key, corner] : home().cr[0]) EXPECT_FALSE(HalfShown(corner->obj)) << ToString(key);
}

TEST_F(VisibilityTest, EditingLevelOneShowsTheGroundWhole) {
  home().currentLevel = 1;
  home().ChangeLevel();
  EXPECT_TRUE(FullShown(Wall(0, 1, 0, 270)->obj));
  EXPECT_FALSE(HalfShown(Wall(0, 1, 0, 270)->obj));
  EXPECT_TRUE(FullShown(Wall(1, 0, 1, 0)->obj));
  EXPECT_TRUE(Shown(Tile(1, 1, 1)->obj->GetChild(0)));
  EXPECT_TRUE(Shown(Tile(1, 2, 1)->roof->GetChild(0)));
}

}  // namespace
}  // namespace regolith::home_test
