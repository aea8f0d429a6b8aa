// The home holds as it looks, in the real game scene: built walls, windows, corners and closed
// doors stop the player from both sides, at every rotation and on the upper level, whether it
// walks straight or with the keys (which walk at a slant to the walls, as the camera looks at
// the home from one corner); doors open for whoever walks at them from either side, stay open
// while someone is in the doorway, and stay shut when built and for someone beside them; stairs
// carry the player up and down and block from their sides and their high end, their well is no
// ground to fall into, and the shown level follows; a stair along a wall blocks; the navigation
// mesh keeps walls closed and doorways open. (Which colliders open
// a doorway is tested with the sliding doors.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/sliding_door.h"
#include "content/game_home_fixture.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh.h"

namespace regolith {
namespace {

using namespace game_home;

std::string Keys(const std::vector<KeyCode>& keys) {
  std::string s;
  for (KeyCode k : keys) s += KeyName(k);
  return s;
}

// True when `p` is inside one of `cells` of a room, between its walls' inner faces (give or
// take `slack`).
bool InRoom(const Vec3& p, const std::vector<Vec2>& cells, float slack = 0.05f) {
  const float half = kCell / 2 - kWallHalf + slack;
  for (const Vec2& c : cells) {
    const Vec3 centre = CellCentre(c.x, c.y);
    if (std::fabs(p.x - centre.x) < half && std::fabs(p.z - centre.z) < half) return true;
  }
  return false;
}
// True when `p` is outside every one of `cells`, beyond their walls' outer faces.
bool OutOfRoom(const Vec3& p, const std::vector<Vec2>& cells) {
  const float half = kCell / 2 + kWallHalf;
  for (const Vec2& c : cells) {
    const Vec3 centre = CellCentre(c.x, c.y);
    if (std::fabs(p.x - centre.x) < half && std::fabs(p.z - centre.z) < half) return false;
  }
  return true;
}

class HomeHoldsTest : public GameHomeTest {
 protected:
  // A stair key's stair: its cell, the way it rises (a unit vector, and one cell along it) and
  // its low and high ends at floor height.
  struct StairPlace {
    Vec2 cell;
    Vec3 rise;
    Vec2 step;
    Vec3 low, high;
  };
  static StairPlace StairPlaceOf(const Vec3& key) {
    StairPlace s;
    s.cell = Vec2(key.x, key.y);
    s.rise = Quat::Euler(0, key.z, 0) * Vec3::right();
    s.step = Vec2(std::round(s.rise.x), std::round(s.rise.z));
    const Vec3 middle = CellCentre(s.cell.x, s.cell.y);
    s.low = middle - s.rise * (kCell / 2);
    s.high = middle + s.rise * (kCell / 2);
    return s;
  }

  // With every key combination that heads within 20 degrees of the way the stair `key` (built,
  // with the floor above its high end) rises: up it from in front of its low end onto the floor
  // above, and down it from that floor into the cell before its low end; the shown level follows.
  void ExpectWalksUpAndDownWithTheKeys(const Vec3& key) {
    const StairPlace stair = StairPlaceOf(key);
    const Vec2 top = stair.cell + stair.step, before = stair.cell - stair.step;
    ASSERT_TRUE(MeshHasGroundNear(CellCentre(stair.cell.x, stair.cell.y) + Vec3(0, kStorey / 2, 0))) << "the steps";
    ASSERT_TRUE(MeshHasGroundNear(CellCentre(top.x, top.y, 1) + Vec3(0, 0.15f, 0))) << "the floor above";
    for (const auto& keys : KeysToward(stair.rise, 20)) {
      Place(stair.low - stair.rise * 1.45f + Vec3(0, 0.2f, 0), 0.5f);
      HoldKeys(keys, 2.2f);
      const Vec3 p = player->position();
      EXPECT_GT(p.y, kStorey - 0.1f) << "up with " << Keys(keys) << " to " << ToString(p);
      EXPECT_GT(Vec3::Dot(p - stair.high, stair.rise), 0.0f) << "beyond its top with " << Keys(keys);
      EXPECT_EQ(home().currentLevel, 1) << "the level the player stands on is shown";
    }
    for (const auto& keys : KeysToward(-stair.rise, 20)) {
      Place(stair.high + stair.rise * 1.75f + Vec3(0, kStorey + 0.2f, 0), 0.5f);
      HoldKeys(keys, 2.2f);
      const Vec3 p = player->position();
      EXPECT_LT(p.y, 0.5f) << "down with " << Keys(keys) << " to " << ToString(p);
      EXPECT_TRUE(InRoom(p, {before, stair.cell})) << ToString(p);
      EXPECT_LT(Vec3::Dot(p - stair.low, stair.rise), 0.0f) << "beyond its foot with " << Keys(keys);
      EXPECT_EQ(home().currentLevel, 0);
    }
  }

  // Walks at the wall `key` of `level` from both sides and near both of its ends, straight, at a
  // slant and with every key combination that heads into it; the player must stay in the room
  // (`cells`) when it starts inside and out of it when it starts outside, and on its level.
  void ExpectWallHolds(const Vec3& key, int level, const std::vector<Vec2>& cells) {
    const float base = kStorey * static_cast<float>(level);
    const WallPlace wall = PlaceOf(key, level);
    const Vec3 along = Vec3::Cross(Vec3::up(), wall.inward);
    for (float side : {-1.0f, 1.0f}) {  // outside, inside
      for (float offset : {0.0f, -1.5f, 1.5f}) {
        const Vec3 start = wall.centre + wall.inward * (side * 1.2f) + along * offset + Vec3(0, 0.3f, 0);
        const Vec3 at = -wall.inward * side;
        auto expectSide = [&](const std::string& how) {
          const Vec3 p = player->position();
          EXPECT_GT(p.y, base - 0.2f) << how << " from " << ToString(start) << ": fell to " << ToString(p);
          if (side > 0)
            EXPECT_TRUE(InRoom(p, cells))
                << how << " from inside at " << ToString(start) << " ended at " << ToString(p);
          else
            EXPECT_TRUE(OutOfRoom(p, cells))
                << how << " from outside at " << ToString(start) << " ended at " << ToString(p);
        };
        for (float slant : {0.0f, -40.0f, 40.0f}) {
          Place(start);
          Walk(Quat::Euler(0, slant, 0) * at * 4.5f, 1.2f);
          expectSide("walking at " + std::to_string(static_cast<int>(slant)) + " degrees");
        }
        for (const auto& keys : KeysToward(at, 65)) {
          Place(start);
          HoldKeys(keys, 1.2f);
          expectSide("keys " + Keys(keys));
        }
      }
    }
  }
};

TEST_F(HomeHoldsTest, WallsAndWindowsHoldFromBothSidesAtEveryRotation) {
  // A closed 2 x 1 room (doors have their own tests): a small window at 0 degrees, a big window
  // and a wall at 90, walls at 180 and 270.
  const std::vector<Vec2> cells = {Vec2(0, 0), Vec2(1, 0)};
  BuildRoom(0, cells, {{Vec3(-1, 0, 0), WallType::SmallWindow}, {Vec3(0, 1, 90), WallType::BigWindow}});
  ShowWholeHouse();
  for (const Vec3& key :
       {Vec3(-1, 0, 0), Vec3(0, 1, 90), Vec3(1, 1, 90), Vec3(2, 0, 180), Vec3(0, -1, 270), Vec3(1, -1, 270)}) {
    SCOPED_TRACE(ToString(key));
    ExpectWallHolds(key, 0, cells);
  }
}

TEST_F(HomeHoldsTest, WallsOfAnUpperRoomHoldFromBothSides) {
  // A 3 x 3 room below, whose roof is the ground around a 1 x 1 room in the middle of level 1.
  BuildRoom(
      0, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(0, 1), Vec2(1, 1), Vec2(2, 1), Vec2(0, 2), Vec2(1, 2), Vec2(2, 2)},
      {{Vec3(1, -1, 270), WallType::Door}});
  BuildRoom(1, {Vec2(1, 1)}, {{Vec3(0, 1, 0), WallType::BigWindow}, {Vec3(1, 2, 90), WallType::SmallWindow}});
  ShowWholeHouse();
  ASSERT_TRUE(MeshHasGroundNear(CellCentre(1, 1, 1) + Vec3(0, 0.15f, 0))) << "the upper room's floor";
  ASSERT_TRUE(MeshHasGroundNear(CellCentre(0, 0, 1))) << "the roof around it";
  for (const Vec3& key : {Vec3(0, 1, 0), Vec3(1, 2, 90), Vec3(2, 1, 180), Vec3(1, 0, 270)}) {
    SCOPED_TRACE(ToString(key));
    ExpectWallHolds(key, 1, {Vec2(1, 1)});
  }
}

// --- doors, at each of the four rotations of a door in a 1 x 1 room

class DoorAtEveryRotation : public GameHomeTest, public ::testing::WithParamInterface<Vec3> {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    BuildRoom(0, {Vec2(0, 0)}, {{GetParam(), WallType::Door}});
    ShowWholeHouse();
    door = PlaceOf(GetParam());
    for (DoorHori* leaf : home().wl[0].Get(GetParam())->obj->GetComponentsInChildren<DoorHori>())
      leaves.push_back(leaf);
    ASSERT_EQ(leaves.size(), 2u);
  }
  bool Closed() const {
    for (const DoorHori* leaf : leaves)
      if (!leaf->isClosed() || !(leaf->transform().localPosition() == leaf->StartlocalPos)) return false;
    return true;
  }
  WallPlace door;
  std::vector<DoorHori*> leaves;
  const std::vector<Vec2> room = {Vec2(0, 0)};
};

TEST_P(DoorAtEveryRotation, ThePlayerWalksInAndOutThroughIt) {
  // With the keys that head most into the room (and the next best), aimed through the doorway's
  // middle from three units away; then back out the same way.
  for (float side : {1.0f, -1.0f}) {  // in, out
    const auto keysFound = KeysToward(door.inward * side, 40);
    ASSERT_FALSE(keysFound.empty());
    for (const auto& keys : keysFound) {
      const Vec3 way = KeyDirection(keys);
      Place(door.centre - way * 3.0f + Vec3(0, 0.05f, 0), 0.5f);
      HoldKeys(keys, 1.6f);
      const Vec3 p = player->position();
      if (side > 0)
        EXPECT_TRUE(InRoom(p, room)) << "walking in with " << Keys(keys) << ", ended at " << ToString(p);
      else
        EXPECT_TRUE(OutOfRoom(p, room)) << "walking out with " << Keys(keys) << ", ended at " << ToString(p);
      Seconds(4);  // out of the doorway: the leaves close behind
      EXPECT_TRUE(Closed()) << "shut again after " << Keys(keys);
    }
  }
  // And straight through, both ways.
  Place(door.centre - door.inward * 3.0f + Vec3(0, 0.05f, 0));
  Walk(door.inward * 4.5f, 1.4f);
  EXPECT_TRUE(InRoom(player->position(), room)) << ToString(player->position());
  Walk(-door.inward * 4.5f, 1.4f);
  EXPECT_TRUE(OutOfRoom(player->position(), room)) << ToString(player->position());
}

TEST_P(DoorAtEveryRotation, SomeoneWhoWaitsInFrontOfItCanStillWalkIn) {
  // Standing in front of the door, well inside its doorway volume, for longer than an open door
  // waits: it must not have shut in front of them, and they walk in.
  Place(door.centre - door.inward * 1.2f + Vec3(0, 0.05f, 0));
  Walk(Vec3(), leaves[0]->easeTime + leaves[0]->waitTime + 2);
  const auto keys = KeysToward(door.inward, 20);
  ASSERT_FALSE(keys.empty());
  HoldKeys(keys[0], 1.2f);
  EXPECT_TRUE(InRoom(player->position(), room))
      << "walking in with " << Keys(keys[0]) << ", ended at " << ToString(player->position());
}

TEST_P(DoorAtEveryRotation, ItStaysShutWhenBuiltAndForSomeoneBesideIt) {
  auto* sounds = dynamic_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());
  ASSERT_NE(sounds, nullptr);
  Seconds(3);
  EXPECT_TRUE(Closed()) << "nobody came";
  EXPECT_EQ(sounds->Count("DoorSlide"), 0);

  // Against the wall right beside the door posts, outside and inside, pushing into the wall.
  const Vec3 along = Vec3::Cross(Vec3::up(), door.inward);
  for (float side : {-1.0f, 1.0f})
    for (float offset : {-1.4f, 1.4f}) {
      Place(door.centre + door.inward * (side * (kWallHalf + kPlayerRadius + 0.1f)) + along * offset +
            Vec3(0, 0.2f, 0));
      Walk(-door.inward * side * 2.0f, 3.0f);
      EXPECT_TRUE(Closed()) << "standing beside it at " << ToString(player->position());
    }
  EXPECT_EQ(sounds->Count("DoorSlide"), 0);
}

TEST_P(DoorAtEveryRotation, ItStaysOpenWhileSomeoneIsInTheDoorwayAndClosesAfterTheyLeave) {
  // Into the doorway and stop there, on the threshold, for longer than the leaves ever wait.
  Place(door.centre - door.inward * 2.5f + Vec3(0, 0.05f, 0));
  Walk(door.inward * 4.5f, 2.5f / 4.5f);
  const float waitTime = leaves[0]->waitTime, easeTime = leaves[0]->easeTime;
  Seconds(easeTime + 0.1f);
  for (int frame = 0; frame < static_cast<int>((waitTime + easeTime + 2) * 60); ++frame) {
    Step();
    for (const DoorHori* leaf : leaves) ASSERT_TRUE(leaf->isOpen()) << "in the doorway, frame " << frame;
  }
  // Then on into the room, out of the doorway: the pause starts now.
  Walk(door.inward * 4.5f, 0.5f);
  ASSERT_TRUE(InRoom(player->position(), room));
  Seconds(waitTime - 0.2f);
  for (const DoorHori* leaf : leaves) EXPECT_TRUE(leaf->isOpen()) << "still waiting";
  Seconds(easeTime + 0.4f);
  EXPECT_TRUE(Closed());
}

// --- stairs

class StairTest : public HomeHoldsTest {
 protected:
  // A 3 x 1 room with a stair in its middle cell rising toward +x, and the level-1 floor it
  // leads to.
  void SetUp() override {
    HomeHoldsTest::SetUp();
    BuildRoom(0, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)});
    home().fl[1].Get(Vec2(2, 0))->Build(3);
    BuildStair(0, Vec3(1, 0, 0));
    ShowWholeHouse();
  }
  static constexpr float kStairLow = 2.25f, kStairHigh = 6.75f;  // x of its ends
  static constexpr float kSideOut = 1.125f;                      // z of its side plates' outer faces from the middle
  const float middleZ = -24;
};

TEST_F(StairTest, ThePlayerWalksUpAndDownItWithTheKeys) { ExpectWalksUpAndDownWithTheKeys(Vec3(1, 0, 0)); }

// The same at the stair's other rotations, each in a row of three cells along its rise: the way
// up is carved in voxels, whose grid meets each rotation's sides differently.
class StairTurned : public HomeHoldsTest, public ::testing::WithParamInterface<Vec3> {
 protected:
  void SetUp() override {
    HomeHoldsTest::SetUp();
    const StairPlace stair = StairPlaceOf(GetParam());
    BuildRoom(0, {stair.cell - stair.step, stair.cell, stair.cell + stair.step});
    home().fl[1].Get(stair.cell + stair.step)->Build(3);
    BuildStair(0, GetParam());
    ShowWholeHouse();
  }
};

TEST_P(StairTurned, ThePlayerWalksUpAndDownItWithTheKeys) { ExpectWalksUpAndDownWithTheKeys(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rotations, StairTurned, ::testing::Values(Vec3(1, 0, 180), Vec3(0, 1, 90), Vec3(0, 1, 270)),
                         [](const ::testing::TestParamInfo<Vec3>& info) {
                           return "At" + std::to_string(static_cast<int>(info.param.z));
                         });

TEST_F(StairTest, WalkingIntoTheStairWellBesideTheStepsThePlayerStopsAtItsEdgeAndTheShownLevelFollows) {
  ASSERT_TRUE(MeshHasGroundNear(CellCentre(2, 0, 1) + Vec3(0, 0.15f, 0))) << "the floor above";
  // From the level-1 floor into the stair's cell beside the steps, on either side. The well is no
  // ground and the player's agent does not fall: it never gets into the well. Straight at it,
  // the player stops at its edge and stays up there; slanting toward the steps, the edge leads
  // it onto them and it comes down them and on out of the stair's cell.
  for (float side : {-1.0f, 1.0f})
    for (bool towardTheSteps : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "side " << side << (towardTheSteps ? ", toward the steps" : ", straight"));
      Place(Vec3(8.0f, kStorey + 0.2f, middleZ + side * 1.7f));
      ASSERT_GT(player->position().y, kStorey) << "starts on the floor above";
      home().currentLevel = 1;  // shown, as after the walk up that brought the player there
      home().ChangeLevel();
      const Vec3 way = towardTheSteps ? Vec3(-4.5f, 0, -side * 4.5f) : Vec3(-4.5f, 0, 0);
      Walk(way, 1.6f, [&] {
        const Vec3 p = player->position();
        const bool inTheWell =
            p.x > kStairLow && p.x < kStairHigh && std::fabs(p.z - middleZ) > kSideOut && p.y < kStorey - 0.1f;
        ASSERT_FALSE(inTheWell) << "dropped into the well, at " << ToString(p);
      });
      const Vec3 p = player->position();
      if (towardTheSteps) {
        EXPECT_LT(p.y, 0.5f) << "down the steps, at " << ToString(p);
        EXPECT_LT(p.x, kStairLow);
        EXPECT_EQ(home().currentLevel, 0);
      } else {
        EXPECT_GT(p.y, kStorey - 0.1f) << "at the well's edge, at " << ToString(p);
        EXPECT_LT(p.x, kStairHigh + kPlayerRadius + 0.2f) << "walked up to the edge";
        EXPECT_EQ(home().currentLevel, 1) << "the shown level stays up with the player";
      }
    }
}

TEST_F(StairTest, ItsSidesAndItsHighEndBlockAsTheyLook) {
  // Beside the stair on the floor, low, half-way and high up its length, walking into its side
  // plates from either side, straight and with the keys; the high end from the cell beyond it.
  struct Approach {
    const char* what;
    Vec3 start;
    Vec3 way;
  };
  std::vector<Approach> approaches;
  for (float x : {3.0f, 4.5f, 6.2f})
    for (float side : {-1.0f, 1.0f})
      approaches.push_back({"side", Vec3(x, 0.2f, middleZ + side * (kSideOut + 0.9f)), Vec3(0, 0, -side)});
  approaches.push_back({"high end", Vec3(kStairHigh + 1.2f, 0.2f, middleZ), Vec3(-1, 0, 0)});
  approaches.push_back({"high end", Vec3(kStairHigh + 1.2f, 0.2f, middleZ + 0.8f), Vec3(-1, 0, 0)});

  for (const Approach& a : approaches) {
    auto expectOff = [&](const std::string& how) {
      const Vec3 p = player->position();
      EXPECT_LT(p.y, 0.5f) << a.what << " " << how << " from " << ToString(a.start) << ": climbed to " << ToString(p);
      const bool alongIt = p.x > kStairLow && p.x < kStairHigh + kPlayerRadius - 0.05f;
      const bool beside = std::fabs(p.z - middleZ) > kSideOut + kPlayerRadius - 0.05f;
      EXPECT_TRUE(!alongIt || beside) << a.what << " " << how << " from " << ToString(a.start) << ": got into it at "
                                      << ToString(p);
    };
    Place(a.start);
    Walk(a.way * 4.5f, 1.2f);
    expectOff("straight");
    for (const auto& keys : KeysToward(a.way, 50)) {
      Place(a.start, 0.5f);
      HoldKeys(keys, 1.2f);
      expectOff(Keys(keys));
    }
  }
}

TEST_F(StairTest, OnItThePlayerStaysBetweenItsSides) {
  ASSERT_TRUE(MeshHasGroundNear(Vec3(4.5f, kStorey / 2, middleZ))) << "the steps";
  for (float side : {-1.0f, 1.0f}) {
    Place(Vec3(4.5f, 1.8f, middleZ));
    Walk(Vec3(0, 0, side * 4.5f), 1.0f);
    EXPECT_LT(std::fabs(player->position().z - middleZ), kSideOut) << ToString(player->position());
    EXPECT_GT(player->position().y, 1.0f) << "still on the stair";
  }
}

TEST_F(HomeHoldsTest, AStairAlongAWallIsNoGroundAndBlocksFromTheRoomAlongItsWholeLength) {
  // Against the north wall of cell (0, 0) of a 2 x 1 room, rising toward +x from the cell's west
  // wall into the ceiling: the player would have headroom over its first two steps only, against
  // the west wall. There is no way up it, so it blocks as it looks, its low steps too.
  BuildRoom(0, {Vec2(0, 0), Vec2(1, 0)}, {{Vec3(1, -1, 270), WallType::Door}});
  BuildStair(0, Vec3(0, 1, 90));
  ShowWholeHouse();
  const float wallSide = -21.75f - kWallHalf;  // z of the wall it stands against
  const float roomSide = wallSide - 1.2f;      // z of its face toward the room
  EXPECT_FALSE(MeshHasGroundNear(Vec3(0, 1.4f, wallSide - 0.6f), 0.3f)) << "no ground on its steps";
  auto expectInFront = [&](const std::string& how) {
    EXPECT_LT(player->position().z, roomSide - kPlayerRadius + 0.05f) << how << ": at " << ToString(player->position());
    EXPECT_LT(player->position().y, 0.5f) << how;
  };
  for (float x : {-1.4f, 0.0f, 1.5f}) {
    Place(Vec3(x, 0.2f, roomSide - 1.0f));
    Walk(Vec3(0, 0, 4.5f), 1.0f);
    expectInFront("straight into its side at x " + std::to_string(x));
  }
  Place(Vec3(-1.4f, 0.2f, roomSide - 0.8f));
  Walk(Vec3(3.9f, 0, 2.25f), 0.6f);  // about half its length
  EXPECT_GT(player->position().x, -0.4f) << "walked along it";
  expectInFront("along it from its low end, slanting into it");
}

// --- the navigation mesh

TEST_P(DoorAtEveryRotation, CreaturesFindTheWayInThroughTheDoorwayOnly) {
  SettleNavigation();
  const Vec3 centre = CellCentre(0, 0);
  const Vec3 along = Vec3::Cross(Vec3::up(), door.inward);
  // From in front of the door and from behind the room, to the room's middle.
  for (const Vec3& from : {door.centre - door.inward * 4.0f, centre + door.inward * 6.0f + along * 1.0f}) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(from, centre, corners)) << "from " << ToString(from);
    // Where the way crosses into the room, it crosses at the doorway.
    int entries = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
      const Vec3 a = corners[i - 1], b = corners[i];
      for (int k = 0; k <= 20; ++k) {
        const Vec3 p = Vec3::Lerp(a, b, static_cast<float>(k) / 20);
        const float depth = Vec3::Dot(p - door.centre, door.inward);
        if (std::fabs(depth) > kWallHalf) continue;
        const float sideways = std::fabs(Vec3::Dot(p - door.centre, along));
        if (sideways > kCell / 2) continue;  // past the end of the wall, not through it
        ++entries;
        EXPECT_LT(sideways, 0.9f) << "through the wall beside the door at " << ToString(p) << " from "
                                  << ToString(from);
      }
    }
    EXPECT_GT(entries, 0) << "the way goes in through the door";
  }
  // Straight at a wall, a creature is stopped before it.
  const Vec3 back = centre + door.inward * (kCell / 2);  // the wall opposite the door
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast(back + door.inward * 3.0f, centre, hit));
  EXPECT_GT(Vec3::Dot(hit.position - back, door.inward), 0.0f) << "stopped outside, at " << ToString(hit.position);
}

TEST_F(StairTest, CreaturesClimbItToTheFloorAboveAndFindNoWayThroughAWall) {
  // The level-1 room walled too: its walls stand over the stair's ends and the room below.
  for (auto& [key, wall] : home().wl[1])
    if (wall && wall->state <= 0) wall->Build(3);
  ShowWholeHouse();
  SettleNavigation();

  SceneObject* creature = scene->CreateObject("Creature");
  creature->SetPosition(CellCentre(0, 0) + Vec3(0, 0.2f, 0));
  auto* agent = creature->AddComponent<NavAgent>();
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(creature->position().y, 0.15f, 0.1f) << "on the ground floor";
  const Vec3 above = CellCentre(2, 0, 1) + Vec3(0, 0.15f, 0);
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(creature->position(), above, corners)) << "a way up the stair";
  ASSERT_TRUE(agent->SetDestination(above));
  // The room's inside, between the inner faces of its outer walls (its cells run along x).
  auto inside = [](const Vec3& p) {
    const float inner = kCell / 2 - kWallHalf;
    return p.x > CellCentre(0, 0).x - inner && p.x < CellCentre(2, 0).x + inner &&
           std::fabs(p.z - CellCentre(0, 0).z) < inner;
  };
  float highest = 0;
  for (int i = 0; i < 600 && agent->remainingDistance() > 1e-3f; ++i) {
    Step();
    highest = std::max(highest, creature->position().y);
    ASSERT_TRUE(inside(creature->position())) << "inside the walls, at " << ToString(creature->position());
  }
  EXPECT_LT(Vec3::Distance(creature->position(), above), 0.1f)
      << "arrived up there: " << ToString(creature->position());
  EXPECT_LT(highest, kStorey + 0.3f);

  // From outside the closed room there is no way in, on either level.
  const Vec3 outside = CellCentre(1, -1) + Vec3(0, 0.1f, 0);
  EXPECT_FALSE(NavMesh::CalculatePath(outside, CellCentre(0, 0), corners));
  EXPECT_FALSE(NavMesh::CalculatePath(outside, above, corners));
  for (const Vec3& c : corners) EXPECT_TRUE(OutOfRoom(c, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)})) << ToString(c);
  // Up there the level-1 wall at the room's end stops a creature; the ground beside the room
  // below it stays open.
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast(above, above + Vec3(kCell, 0, 0), hit));
  EXPECT_LT(hit.position.x, CellCentre(2, 0).x + kCell / 2 - kWallHalf) << ToString(hit.position);
  EXPECT_NEAR(hit.position.y, above.y, 0.1f);
  const Vec3 besideFrom = CellCentre(0, -1) + Vec3(0, 0, 0.8f), besideTo = CellCentre(2, -1) + Vec3(0, 0, 0.8f);
  EXPECT_FALSE(NavMesh::Raycast(besideFrom, besideTo, hit)) << "stopped at " << ToString(hit.position);
  EXPECT_FALSE(log->sink().Contains(LogLevel::Warning, "NavMeshGround")) << "the home lies over the baked tiles";
}

INSTANTIATE_TEST_SUITE_P(Rotations, DoorAtEveryRotation,
                         ::testing::Values(Vec3(-1, 0, 0), Vec3(0, 1, 90), Vec3(1, 0, 180), Vec3(0, -1, 270)),
                         [](const ::testing::TestParamInfo<Vec3>& info) {
                           return "At" + std::to_string(static_cast<int>(info.param.z));
                         });

}  // namespace
}  // namespace regolith
