// Taps through the input, the main camera and the physics world; the level chosen from the
// player's position when leaving a stair trigger.
#include <gtest/gtest.h>

#include "construction/level_switch_stair.h"
#include "core/input/input_system.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/render/camera.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "home_fixture.h"

namespace regolith::home_test {
namespace {

// A camera straight above cell (1, 1), looking down; the screen centre sees that cell.
class TapTest : public HomeTest {
 protected:
  // extraScene has to be assigned before StartHome, which builds the scene with it; without that
  // order camera would still be null when ScreenOf projects a cell. SetBuildType then puts up the
  // floor markers that the taps aim at.
  void SetUp() override {
    HomeTest::SetUp();
    extraScene = [this](Scene& s) {
      s.AddSystem<InputSystem>();
      s.AddSystem<EventSystem>();
      s.AddSystem<PhysicsWorld>();
      SceneObject* cam = s.CreateObject("Camera");
      cam->SetTag("MainCamera");
      cam->SetPositionAndRotation(Vec3(4.5f, 30, 4.5f), Quat::Euler(90, 0, 0));
      camera = cam->AddComponent<Camera>();
    };
    StartHome();
    home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
    Step();
  }

  // Projects the cell's ground-level grid position and drops the depth, so a press at the returned
  // point sends its ray through that cell. Cells of upper levels are reached by the same point
  // only because the camera looks straight down.
  Vec2 ScreenOf(float x, float y) {
    const Vec3 p = camera->WorldToScreenPoint(home().GridPosition(Vec3(x, y, 0), 0));
    return Vec2(p.x, p.y);
  }
  // The event is only queued by Push; the Step handles it, so each press or release also costs one
  // frame.
  void Press(Vec2 at) {
    scene().GetSystem<InputSystem>()->Push(InputEvent::PointerDown(at));
    Step();
  }
  void Release(Vec2 at) {
    scene().GetSystem<InputSystem>()->Push(InputEvent::PointerUp(at));
    Step();
  }
  // Down and up fall in separate frames, so pressing the same key twice in a row counts as two
  // presses.
  void Key(KeyCode k) {
    scene().GetSystem<InputSystem>()->Push(InputEvent::KeyDown(k));
    Step();
    scene().GetSystem<InputSystem>()->Push(InputEvent::KeyUp(k));
    Step();
  }

  Camera* camera = nullptr;
};

struct TapCase {
  Vec2 cell;     // the floor marker tapped (cells far apart, so one build does not touch another)
  float pixels;  // how far the pointer moved between press and release
  int frames;    // frames between press and release, at 60 a second
  bool picks;
};

TEST_F(TapTest, OnlyShortStillTapsBuild) {
  // The cases bracket both limits: 3 pixels over 24 frames (0.4 s) still builds, while 5 pixels
  // within one frame, or no movement over 36 frames (0.6 s), does not.
  for (TapCase c :
       {TapCase{{0, 0}, 3, 24, true}, {{2, 0}, 5, 1, false}, {{0, 3}, 0, 36, false}, {{3, 3}, 0, 1, true}}) {
    const Vec2 at = ScreenOf(c.cell.x, c.cell.y);
    Press(at);
    // Press has already run one frame, so the rest is frames - 1: 24 frames are 1 + 23, and a case
    // of 1 adds none.
    Step(c.frames - 1);
    Release(at + Vec2(c.pixels, 0));
    EXPECT_EQ(Tile(0, c.cell.x, c.cell.y)->state == 1, c.picks) << c.pixels << " px after " << c.frames << " frames";
  }
}

TEST_F(TapTest, EveryTapRecordsItsOwnPress) {
  Press(ScreenOf(1, 1));
  Release(ScreenOf(1, 1));
  ASSERT_EQ(Tile(0, 1, 1)->state, 1);
  // The release puts the press position back to a point far off any screen, so a later release
  // without its own press cannot look like a still tap.
  EXPECT_EQ(home().buttonDownPosition, Vec3(-10000, -10000, -10000));

  home().PointerUp(Vec3(ScreenOf(2, 1).x, ScreenOf(2, 1).y, 0));  // a release with no press of its own
  EXPECT_EQ(Tile(0, 2, 1)->state, 0);

  Press(ScreenOf(2, 1));
  Release(ScreenOf(2, 1));
  EXPECT_EQ(Tile(0, 2, 1)->state, 1);
  // One entry for each tap that built; the stray release adds none.
  EXPECT_EQ(BuiltElements(), (std::vector<std::string>{"Tile3", "Tile3"}));
}

TEST_F(TapTest, APressOnTheInterfaceIsIgnored) {
  SceneObject* panel = scene().CreateObject("Canvas")->AddComponent<Canvas>()->gameObject().root();
  SceneObject* cover = scene().CreateObject("Cover", panel);
  auto* rect = cover->AddComponent<RectTransform>();
  // Anchors on opposite corners with a zero sizeDelta stretch the cover over its whole parent, so
  // the tapped point is certain to lie under it.
  rect->anchorMin = Vec2(0, 0);
  rect->anchorMax = Vec2(1, 1);
  rect->sizeDelta = Vec2(0, 0);
  cover->AddComponent<Image>();
  Step();
  Press(ScreenOf(1, 1));
  Release(ScreenOf(1, 1));
  EXPECT_EQ(Tile(0, 1, 1)->state, 0) << "the press was on the interface";

  // The same tap at the same point now builds, which shows that the cover and not the position
  // stopped the first one.
  cover->SetActive(false);
  Press(ScreenOf(1, 1));
  Release(ScreenOf(1, 1));
  EXPECT_EQ(Tile(0, 1, 1)->state, 1);
}

TEST_F(TapTest, TheDiggerMarkerIsTappedOnce) {
  digFake->SetPosition(Vec3(4.5f, 10, 4.5f));  // above the floor, under the camera
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Digger);
  Step();
  for (int tap = 0; tap < 2; ++tap) {
    Press(ScreenOf(1, 1));
    Release(ScreenOf(1, 1));
  }
  EXPECT_TRUE(home().diggerIsReady);
  EXPECT_TRUE(digReal->activeSelf());
  EXPECT_FALSE(digFake->activeSelf());
  EXPECT_EQ(Tile(0, 1, 1)->state, 0) << "the second tap falls through to the floor, which shows no marker";
}

TEST_F(TapTest, KeyboardShortcuts) {
  BuildRoom({{0, 0}});
  BuildTile(0, 0);  // level 1
  BuildWallOn(1, 0, -1, 270, WallType::Wall);
  const auto& wall = Wall(1, 0, -1, 270)->obj;
  auto shown = [&](int variant) {
    return wall->GetChild(0)->GetChild(variant)->GetComponent<MeshRenderer>()->enabled();
  };
  Key(KeyCode::U);
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  Key(KeyCode::I);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));

  // Set to another kind first, so that the check below proves C puts the wall kind back to Wall.
  home().wallType = WallType::Door;
  Key(KeyCode::C);  // on level 1
  EXPECT_EQ(home().buildType, BuildType::Wall);
  EXPECT_EQ(home().wallType, WallType::Wall);
  // The floor (0, 0) on level 1 has four sides and (0, -1, 270) already holds a wall, which leaves
  // three markers.
  EXPECT_EQ(home().tempObjects.size(), 3u);
  Key(KeyCode::R);
  EXPECT_EQ(home().currentLevel, 0);
  Key(KeyCode::B);
  EXPECT_EQ(home().buildType, BuildType::Floor);
  ASSERT_FALSE(home().tempObjects.empty());
  EXPECT_STREQ(home().tempObjects[0]->PieceName(), "Floor");
  // The stairs against the room's walls, one per direction.
  Key(KeyCode::N);
  EXPECT_EQ(home().currentRotation, 90);
  ASSERT_EQ(home().tempObjects.size(), 1u);
  // A stair marker has the key of the wall it stands against, so a room of one cell offers exactly
  // one for each rotation.
  EXPECT_EQ(home().tempObjects[0]->key, Vec3(0, 1, 90));
  Key(KeyCode::M);
  Key(KeyCode::M);
  EXPECT_EQ(home().currentRotation, 270);
  ASSERT_EQ(home().tempObjects.size(), 1u);
  EXPECT_EQ(home().tempObjects[0]->key, Vec3(0, -1, 270));
  for (auto [key, level] : {std::pair{KeyCode::Y, 2}, {KeyCode::T, 1}, {KeyCode::R, 0}}) {
    Key(key);
    EXPECT_EQ(home().currentLevel, level);
    EXPECT_EQ(home().oldLevel, level);
  }
}

TEST_F(TapTest, PiecesTheLevelViewHidesLetTapsThrough) {
  // A finished 3 x 1 room under the camera: level 1 above it is hidden while the ground is
  // edited, but its roofs still stand over the room's cells.
  BuildRoom({{0, 1}, {1, 1}, {2, 1}});
  // Finishing the room moved the editor up to level 1. Level and rotation are set back before
  // SetBuildType because the stair markers it shows depend on both.
  home().currentLevel = 0;
  home().currentRotation = 0;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Stair);
  Step();
  // Without a roof in the way the tap below would prove nothing.
  ASSERT_TRUE(Tile(1, 1, 1)->roof);
  Press(ScreenOf(1, 1));
  Release(ScreenOf(1, 1));
  EXPECT_EQ(Tile(1, 1, 1)->state, 2) << "the stair under the hidden roof was built; its exit opened";
  EXPECT_EQ(Stair(0, 1, 1, 0)->state, 1);

  // In the whole-house view nothing shows a marker: a tap on a roof builds nothing.
  home().FinishConstruct();
  Step();
  Press(ScreenOf(2, 1));
  Release(ScreenOf(2, 1));
  EXPECT_EQ(Tile(1, 2, 1)->state, 0);
}

TEST_F(TapTest, LevelKeysShowTheToolsMarkersOnTheirLevel) {
  BuildRoom({{1, 1}});
  home().currentLevel = 0;
  home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
  Key(KeyCode::T);
  EXPECT_EQ(home().currentLevel, 1);
  // Only the cell over the finished room can take a floor on level 1.
  ASSERT_EQ(home().tempObjects.size(), 1u);
  EXPECT_EQ(home().tempObjects[0]->level, 1);
  Key(KeyCode::R);
  EXPECT_EQ(home().tempObjects.size(), 11u) << "16 cells, less the room and its four busy neighbours";
}

// Level 0: the room (1, 1), finished; level 1: its floor (1, 1) built.
class PlayerLevelTest : public HomeTest {
 protected:
  // BuildRoom leaves the editor on level 1, so BuildTile lands there. Going back to level 0 and
  // showing its markers leaves unbuilt pieces around the room, which must not count as ground
  // under the player.
  void SetUp() override {
    HomeTest::SetUp();
    extraScene = [](Scene& s) { s.AddSystem<PhysicsWorld>(); };
    StartHome();
    BuildRoom({{1, 1}});
    BuildTile(1, 1);
    home().currentLevel = 0;
    home().ShowAvailableFloors();  // markers are not built pieces
    Step();
  }
};

TEST_F(PlayerLevelTest, TheLevelUnderThePlayer) {
  struct Case {
    Vec3 pos;
    int level;
  };
  // Over the room, height 1.9 gives level 0 and height 4 gives level 1. Exactly 2 belongs to
  // neither and ends at level 2, as do both spots away from the built cells.
  for (Case c : {Case{{4.5f, 1.9f, 4.5f}, 0},
                 {{4.5f, 4, 4.5f}, 1},
                 {{4.5f, 2, 4.5f}, 2},
                 {{13.5f, 4, 13.5f}, 2},
                 {{13.5f, 1, 13.5f}, 2}}) {
    // Several cases in a row expect level 2; without this reset a call that changed nothing would
    // still pass.
    home().currentLevel = 0;
    home().ChangeLevelByPlayerPosition(c.pos);
    EXPECT_EQ(home().currentLevel, c.level) << ToString(c.pos);
    EXPECT_EQ(home().oldLevel, c.level);
  }
}

TEST_F(PlayerLevelTest, LeavingAStairTriggerShowsThePlayersLevel) {
  SceneObject* trigger = scene().CreateObject("StairTrigger");
  trigger->SetPosition(Vec3(4.5f, 4, 4.5f));
  trigger->AddComponent<BoxCollider>(Vec3(1, 1, 1))->SetIsTrigger(true);
  trigger->AddComponent<LevelSwitchStair>();
  SceneObject* player = scene().CreateObject("Player");
  player->SetTag("Player");
  player->SetPosition(Vec3(4.5f, 4, 4.5f));
  player->AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
  // Kinematic, so gravity does not pull the player down from height 4 and only SetPosition moves
  // it.
  player->AddComponent<Rigidbody>()->isKinematic = true;
  // The player starts inside the trigger; these frames let the physics world register the overlap,
  // since there is no leaving without it.
  Step(2);
  // The trigger spans x from 4 to 5 and the player, half a unit wide, now spans 5.25 to 5.75, so
  // they part. The new spot is still over the level 1 floor, hence the expected level 1.
  player->SetPosition(Vec3(5.5f, 4, 4.5f));
  Step(2);
  EXPECT_TRUE(log->sink().Contains(LogLevel::Info, "ff (5.50, 4.00, 4.50)"));
  EXPECT_EQ(home().currentLevel, 1);
}

}  // namespace
}  // namespace regolith::home_test
