// The play camera rig: player and construction modes, the level moves, the chase limits and the
// camera's first frame.
#include <gtest/gtest.h>

#include "rig_fixture.h"

namespace regolith::rig_test {
namespace {

// The camera must already stand at its full offset from the player and look straight at them after
// one frame. Chasing at its usual 10 units a second, it could cover only about 0.17 units in a
// frame of 1/60 s.
TEST_F(RigTest, FirstFramePutsTheRigInPlayerModeAndWakesThePlayerAtOnce) {
  StartRig();
  ExpectMode(PlayerMode(), "after the first frame");
  EXPECT_EQ(camObject->position(), player->position() + Vec3(5.5f, 7, -3));
  EXPECT_EQ(camObject->forward(), (player->position() - camObject->position()).normalized());
  // There is no animation system: the state shows only because the rig applied it at once.
  EXPECT_TRUE(playerAnim->GetCurrentStateInfo().IsName("wakeup_motherfucker"))
      << playerAnim->GetCurrentStateInfo().name;
}

// One starting place for the player. `playerZ` is the only input that differs between cases, and
// `atHome` is the side the rig is expected to pick from it.
struct SiteCase {
  const char* name;
  float playerZ;
  bool atHome;
};

class ConstructionSiteTest : public RigTest, public ::testing::WithParamInterface<SiteCase> {};

// The home side of the map is z < 0 only: a player at z = 0 opens digger placement.
TEST_P(ConstructionSiteTest, OpeningConstructionModeShowsTheSiteAndMovesTheViewThereInTwoSeconds) {
  const SiteCase c = GetParam();
  StartRig({3, 0, c.playerZ});
  Step(10);
  container->SetConstructMode();
  ExpectMode(ConstructionMode(), "on entering construction mode");

  EXPECT_EQ(bb[0]->activeSelf(), c.atHome) << "floor tool highlighted";
  EXPECT_EQ(bb[7]->activeSelf(), !c.atHome) << "digger tool highlighted";
  EXPECT_EQ(digFake->activeSelf(), !c.atHome) << "digger marker";
  EXPECT_EQ(home().tempObjects.empty(), !c.atHome);
  // With the digger case the list is empty, so this loop checks nothing there; the line above is
  // what covers that case.
  for (const auto& marker : home().tempObjects) EXPECT_NE(dynamic_cast<TileObject*>(marker.get()), nullptr);

  const Vec3 goal = c.atHome ? centre->position() : digSite->position();
  // 100 frames are 1.67 s, short of the two-second move; the 25 after them bring it to 2.08 s,
  // just past the end, where the container must stand exactly on the goal.
  Step(100);
  EXPECT_GT(Vec3::Distance(containerObject->position(), goal), 0.05f) << "still on the way after 1.7 s";
  Step(25);
  EXPECT_EQ(containerObject->position(), goal);
  Step(30);
  EXPECT_EQ(containerObject->position(), goal) << "the container no longer follows the player";
}

INSTANTIATE_TEST_SUITE_P(Sites, ConstructionSiteTest,
                         ::testing::Values(SiteCase{"HomeSide", -10, true}, SiteCase{"ZeroIsNotHome", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigTest, LevelMoveRaisesTheViewAndBlocksDraggingUntilItEnds) {
  StartRig();
  container->SetConstructMode();
  // Lets the two-second opening move finish, so that `ground` is a resting position and the level
  // moves can be measured from it.
  Step(125);

  const Vec3 ground = containerObject->position();
  container->SetLevel(2);
  EXPECT_FALSE(plane->constructMode);
  // The level move must still be running after 50 frames (0.83 s) and be over after 65 (1.08 s).
  Step(50);
  EXPECT_FALSE(plane->constructMode) << "still moving";
  Step(15);
  ExpectMode(ConstructionMode(), "after the level move: the view keeps its angle");
  EXPECT_EQ(containerObject->position(), ground + Vec3(0, 6, 0)) << "two storeys of 3 world units up";
  EXPECT_EQ(camObject->position(), containerObject->position() + Vec3(5, 11, -3));
  container->SetLevel(0);
  Step(65);
  EXPECT_EQ(containerObject->position(), ground) << "back down on the ground";

  container->SetPlayerMode();
  ExpectMode(PlayerMode(), "back in player mode");
  const Vec3 from = containerObject->position();
  Step();
  // One frame at 10 units a second is 1/6 of a unit. This checks the length of the step; the next
  // check, that the distance to the player shrinks by as much, shows the step went straight
  // towards them.
  EXPECT_NEAR(Vec3::Distance(from, containerObject->position()), 10.0f / 60, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(containerObject->position(), player->position()),
              Vec3::Distance(from, player->position()) - 10.0f / 60, 1e-4f)
      << "the container resumes following the player from where it stands";
}

struct ChaseCase {
  const char* name;
  bool construction;
  float turnDegreesPerSecond;
};

class ChaseTest : public RigTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseTest, TheCameraChasesAtTenUnitsAndTurnsAtTheModesRate) {
  const ChaseCase c = GetParam();
  StartRig();
  Step(10);
  // Either branch puts the camera's goal further off than one 0.25 s frame can reach, so the
  // limits show. The player jumps about 28 units away, while the mode switch alone changes the
  // camera's offset by about 4 units, from (5.5, 7, -3) to (5, 11, -3).
  if (c.construction)
    container->SetConstructMode();
  else
    player->SetPosition(player->position() + Vec3(20, 0, 20));

  const Vec3 p0 = camObject->position();
  const Quat r0 = camObject->rotation();
  Frame(0.25f);
  // A quarter of a second allows 2.5 units of travel, and a turn of 3.75 degrees in play or 10 in
  // construction.
  EXPECT_NEAR(Vec3::Distance(p0, camObject->position()), 2.5f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(r0, camObject->rotation()), c.turnDegreesPerSecond * 0.25f, 0.02f);

  // Ten more seconds, ample for both the chase and the turn to settle.
  for (int i = 0; i < 40; ++i) Frame(0.25f);
  const Vec3 settled = c.construction ? -Vec3(5, 11, -3) : player->position() - camObject->position();
  EXPECT_LT(Quat::Angle(camObject->rotation(), Quat::LookRotation(settled)), 0.05f)
      << (c.construction ? "the view faces along the offset" : "the view faces the player");
}

INSTANTIATE_TEST_SUITE_P(Modes, ChaseTest,
                         ::testing::Values(ChaseCase{"Play", false, 15}, ChaseCase{"Construction", true, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regolith::rig_test
