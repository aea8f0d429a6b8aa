// Corner models where built walls meet, and the wall variants picked by the corner mask.
#include <gtest/gtest.h>

#include <tuple>

#include "home_fixture.h"

namespace regolith::home_test {
namespace {

// Builds a small layout in a fresh home and compares the corner table and the chosen wall meshes
// with a literal row. Each row lays its tiles first and then its walls in the listed order,
// because the last wall built can decide whether a corner appears. The parameterized test reads
// back the level 0 corners in table order, then looks up single walls by key. A separate test at
// the end checks where a corner model stands and how it is turned. In the keys, x and y name a
// cell outside the floor and z is the rotation towards it.
struct CornerCase {
  const char* name;
  std::vector<Vec2> tiles;
  std::vector<std::pair<Vec3, WallType>> walls;      // built in this order
  std::vector<std::tuple<Vec3, Vec3, int>> corners;  // table key, corner key, mesh
  std::vector<std::tuple<Vec3, int, int>> masks;     // wall key, wallScaler, mesh
  // googletest finds this through argument-dependent lookup and prints the case name on a failure;
  // otherwise it would dump the struct's raw bytes.
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

// Only the parameter interface is mixed in, since HomeTest already brings the test base class and
// TestWithParam would add a second one.
class CornersTest : public HomeTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornersTest, CornersAndWallVariants) {
  const CornerCase& c = GetParam();
  StartHome();
  // An ASSERT failing inside BuildTile or BuildWall returns from that helper only, so the loops
  // here carry on with the next piece.
  for (const Vec2& t : c.tiles) BuildTile(t.x, t.y);
  for (const auto& [key, kind] : c.walls) BuildWall(key.x, key.y, key.z, kind);

  std::vector<std::tuple<Vec3, Vec3, int>> corners;
  // The table key and the corner's own key are kept apart because they can differ: an inner corner
  // stored under (2, 2, 0) carries the key (2, 2, 90).
  for (const auto& [key, corner] : home().cr[0]) corners.emplace_back(key, corner->key, corner->meshNum);
  // Must stop the test on a mismatch, as the loop below indexes both lists with one counter. It
  // also catches surplus corners, so an empty list in a row means that no corner may exist.
  ASSERT_EQ(corners.size(), c.corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_TRUE(ExactEqual(std::get<0>(corners[i]), std::get<0>(c.corners[i]))) << ToString(std::get<0>(corners[i]));
    EXPECT_TRUE(ExactEqual(std::get<1>(corners[i]), std::get<1>(c.corners[i]))) << ToString(std::get<1>(corners[i]));
    EXPECT_EQ(std::get<2>(corners[i]), std::get<2>(c.corners[i]));
  }
  // Only the walls listed in the row are checked; a row with no masks tests corners alone.
  for (const auto& [key, scaler, mesh] : c.masks) {
    auto wall = Wall(0, key.x, key.y, key.z);
    EXPECT_EQ(wall->wallScaler, scaler) << ToString(key);
    EXPECT_EQ(wall->meshNum, mesh) << ToString(key);
    // Compares the model in the scene with the number, so a meshNum that changed without its model
    // being swapped fails here.
    EXPECT_EQ(wall->obj->name, "Wall" + std::to_string(mesh));
  }
}

constexpr WallType W = WallType::Wall;
constexpr WallType Small = WallType::SmallWindow;
constexpr WallType Big = WallType::BigWindow;
constexpr WallType Door = WallType::Door;

// In the inner rows the scaler adds 1 for a neighbour turned 90 degrees further and 2 for one
// turned 90 degrees less: between walls at 0 and 180, the wall at 90 gets 2 + 1 = 3. A nonzero
// scaler is added to a base for the kind: plain 6 + 3 = 9, small window 9 + 3 = 12, big window 12
// + 2 = 14, door 15 + 1 = 16. With scaler 0 a plain wall is mesh 3 and a door mesh 6.
INSTANTIATE_TEST_SUITE_P(Cases, CornersTest,
                         ::testing::Values(CornerCase{"outer corner of one cell",
                                                      {{0, 0}},
                                                      {{{-1, 0, 0}, W}, {{0, 1, 90}, W}},
                                                      {{{-1, 1, 90}, {-1, 1, 90}, 0}},
                                                      {{{-1, 0, 0}, 0, 3}, {{0, 1, 90}, 0, 3}}},
                                           CornerCase{"outer corner, other order, same key",
                                                      {{0, 0}},
                                                      {{{0, 1, 90}, W}, {{-1, 0, 0}, W}},
                                                      {{{-1, 1, 90}, {-1, 1, 90}, 0}},
                                                      {}},
                                           CornerCase{"inner corner of two walls on one outside cell",
                                                      {{3, 2}, {2, 1}},
                                                      {{{2, 2, 0}, W}, {{2, 2, 90}, W}},
                                                      {{{2, 2, 0}, {2, 2, 90}, 1}},
                                                      {{{2, 2, 0}, 1, 7}, {{2, 2, 90}, 2, 8}}},
                                           CornerCase{"third wall between two others",
                                                      {{3, 2}, {2, 1}, {1, 2}},
                                                      {{{2, 2, 0}, W}, {{2, 2, 180}, W}, {{2, 2, 90}, W}},
                                                      {{{2, 2, 180}, {2, 2, 180}, 1}, {{2, 2, 0}, {2, 2, 90}, 1}},
                                                      {{{2, 2, 0}, 1, 7}, {{2, 2, 180}, 2, 8}, {{2, 2, 90}, 3, 9}}},
                                           CornerCase{"windows pick the variants of their kind",
                                                      {{3, 2}, {2, 1}, {1, 2}},
                                                      {{{2, 2, 0}, Small}, {{2, 2, 180}, Big}, {{2, 2, 90}, Small}},
                                                      {{{2, 2, 180}, {2, 2, 180}, 1}, {{2, 2, 0}, {2, 2, 90}, 1}},
                                                      {{{2, 2, 0}, 1, 10}, {{2, 2, 180}, 2, 14}, {{2, 2, 90}, 3, 12}}},
                                           CornerCase{"a door built second makes no inner corner",
                                                      {{3, 2}, {2, 1}},
                                                      {{{2, 2, 0}, W}, {{2, 2, 90}, Door}},
                                                      {},
                                                      {{{2, 2, 0}, 0, 3}, {{2, 2, 90}, 0, 6}}},
                                           CornerCase{"a wall beside a door gives the door its variant",
                                                      {{3, 2}, {2, 1}},
                                                      {{{2, 2, 0}, Door}, {{2, 2, 90}, W}},
                                                      {{{2, 2, 0}, {2, 2, 90}, 1}},
                                                      {{{2, 2, 0}, 1, 16}, {{2, 2, 90}, 2, 8}}}));

TEST_F(HomeTest, CornerModelsStandInTheirCellTurnedByTheirKey) {
  StartHome();
  BuildTile(0, 0);
  BuildWall(-1, 0, 0);
  BuildWall(0, 1, 90);
  auto corner = home().cr[0].Get(Vec3(-1, 1, 90));
  ASSERT_TRUE(corner && corner->obj);
  // The key's y becomes world z, so cell (-1, 1) lands at negative x and positive z.
  EXPECT_EQ(corner->obj->position(), Vec3(-4.5f, 0, 4.5f));
  // The turn sits on the model's first child, not on its root. Angles are compared with a
  // tolerance because quaternions are rounded.
  EXPECT_LT(Quat::Angle(corner->obj->GetChild(0)->localRotation(), Quat::Euler(0, 90, 0)), 0.01f);
  auto wall = Wall(0, 0, 1, 90);
  EXPECT_LT(Quat::Angle(wall->obj->GetChild(0)->localRotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

}  // namespace
}  // namespace regolith::home_test
