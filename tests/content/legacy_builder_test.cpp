// The older grid builder in the real game scene, driven as a player drives it: the builder's
// panel opened by the canvas (as the pause menu's "Builder" entry does), its buttons and the
// action panel's tapped through the event system, and the pointer moved over the marked plot
// west of the home, which the camera shows while the builder is open.
#include <gtest/gtest.h>

#include <string>

#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "content/legacy_builder.h"
#include "content/state_dump.h"
#include "core/input/input_system.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/ui/button_finder.h"
#include "core/ui/event_system.h"
#include "inventory/build_controller.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"

namespace regolith {
namespace {

// A point on the ground in the plot's cell at grid point (-16, -18), and one in the cell a box
// over that tile is pointed at from (a cell toward +x and -z).
const Vec3 kOnCell(-16.7f, 0, -17.4f);
const Vec3 kOnBoxCell = kOnCell + Vec3(2, 0, -2);

// The builder opened where the player wakes, some 25 m from the plot: the camera goes to it.
class LegacyBuilderTest : public game_home::GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    ASSERT_TRUE(BuildController::instance) << "the game scene has no grid builder";
    builder = BuildController::instance.get();
    CanvasController::instance->ShowLegacyBuilder();
    Seconds(3);
  }

  // Taps a button as a player would; it must be on the screen and not covered.
  void Press(const std::string& path) {
    const ButtonLocation at = ButtonFinder::Locate(path);
    ASSERT_TRUE(at.screenPoint) << path << ": " << at.note;
    ASSERT_EQ(at.note, "") << path;
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::PointerDown(*at.screenPoint, 0, true));
    Step();
    input->Push(InputEvent::PointerUp(*at.screenPoint, 0, true));
    Step();
  }
  // Moves the pointer over a point on the ground.
  void PointAt(const Vec3& ground) {
    const auto screen = Camera::MainScreenPointOf(ground);
    ASSERT_TRUE(screen) << ToString(ground) << " is not in view";
    scene->GetSystem<InputSystem>()->Push(InputEvent::PointerMove(*screen));
    Step();
  }
  int Metall() { return InvManager::instance->GetInvent(kPlayerInventory)->GetSummMetall(); }
  std::vector<SceneObject*> Built(const std::string& name) {
    std::vector<SceneObject*> found;
    for (SceneObject* o : scene->roots())
      if (o->name == name) found.push_back(o);
    return found;
  }

  BuildController* builder = nullptr;
};

TEST_F(LegacyBuilderTest, AFloorAWallOnItAndABoxAreBuiltAndPaidFor) {
  ASSERT_TRUE(InvManager::instance->AddToInventory(MakeItem("Metall", 8), kPlayerInventory));

  Press("BuildUI/Floor");
  PointAt(kOnCell);
  EXPECT_EQ(builder->tile->GetComponent<MeshRenderer>()->sharedMaterial(), builder->green);
  Press("BuildPanel/Build");
  EXPECT_EQ(Metall(), 7);
  const std::vector<SceneObject*> floors = Built("Built BuilderTile");
  ASSERT_EQ(floors.size(), 1u);
  EXPECT_EQ(floors[0]->position(), Vec3(-16, 0.1f, -18));
  EXPECT_TRUE(floors[0]->CompareTag("Floor"));
  EXPECT_EQ(floors[0]->GetComponent<MeshRenderer>()->sharedMaterial(), builder->finalFloor);
  EXPECT_FALSE(floors[0]->GetComponent<BoxCollider>()->enabled());

  Press("BuildUI/Wall");
  PointAt(kOnCell);
  Press("BuildPanel/Build");
  EXPECT_EQ(Metall(), 6);
  const std::vector<SceneObject*> walls = Built("Built BuilderWall");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0]->GetComponent<MeshRenderer>()->sharedMaterial(), builder->finalWall);
  EXPECT_TRUE(walls[0]->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(walls[0]->GetComponent<NavMeshObstacle>()->enabled());

  Press("BuildUI/Box");
  PointAt(kOnBoxCell);
  Press("BuildPanel/Build");
  EXPECT_EQ(Metall(), 1);
  const std::vector<SceneObject*> boxes = Built("Built BuilderBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->GetComponent<MeshRenderer>()->sharedMaterial(), builder->finalBox);
  EXPECT_TRUE(boxes[0]->GetComponent<BoxCollider>()->enabled());
  const auto dumped = DumpGameState(*scene)["gridBuilder"];
  EXPECT_EQ(dumped["mode"], "box");
  EXPECT_EQ(dumped["built"].dump(), R"({"floors":1,"walls":1,"boxes":1})");
  EXPECT_EQ(dumped["tiles"].dump(), "[[-16.0,0.10000000149011612,-18.0]]");

  // The close button goes back to the main screen and hides the preview.
  Press("BuildUI/BuilderClose");
  EXPECT_FALSE(builder->currentTarget);
  EXPECT_TRUE(CanvasController::instance->mainUI->activeSelf());
  EXPECT_FALSE(CanvasController::instance->BuildUI->activeSelf());
  EXPECT_EQ(DumpGameState(*scene)["gridBuilder"]["mode"], "off");
}

TEST_F(LegacyBuilderTest, WithoutEnoughMetallNothingIsBuiltAndThePreviewStays) {
  ASSERT_TRUE(InvManager::instance->AddToInventory(MakeItem("Metall", 1), kPlayerInventory));
  Press("BuildUI/Floor");
  PointAt(kOnCell);
  Press("BuildPanel/Build");
  ASSERT_EQ(Metall(), 0);

  Press("BuildUI/Box");
  PointAt(kOnBoxCell);
  EXPECT_EQ(builder->box->GetComponent<MeshRenderer>()->sharedMaterial(), builder->green);
  Press("BuildPanel/Build");
  EXPECT_TRUE(Built("Built BuilderBox").empty());
  EXPECT_EQ(builder->box->GetComponent<MeshRenderer>()->sharedMaterial(), builder->green);
  EXPECT_TRUE(ButtonFinder::FindActive("BuildPanel/Build").size() == 1) << "the panel stays for another try";

  Press("BuildUI/Floor");
  PointAt(kOnCell + Vec3(0, 0, -2));
  Press("BuildPanel/Build");
  EXPECT_EQ(builder->tilesSetted.size(), 1u);
  EXPECT_EQ(Built("Built BuilderTile").size(), 1u);
  EXPECT_TRUE((*log)->Contains("Notice: Not enough Metall"));
}

struct WindowSize {
  const char* name;
  int width;
  int height;
};
void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.name; }

class LegacyBuilderViewTest : public LegacyBuilderTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  Vec2 ScreenSize() const override {
    return Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }
};

TEST_P(LegacyBuilderViewTest, TheWholePlotShowsClearOfTheBuildersPanel) {
  // Every cell's corners: on the screen, and no widget over them.
  const float first = legacy_builder::kPlotFirstX - legacy_builder::kCell;
  const float size = legacy_builder::kPlotCells * legacy_builder::kCell;
  for (const float x : {first, first + size})
    for (const float z : {legacy_builder::kPlotFirstZ, legacy_builder::kPlotFirstZ + size}) {
      const Vec3 corner(x, 0, z);
      const Vec3 s = Camera::main()->WorldToScreenPoint(corner);
      SCOPED_TRACE(ToString(corner) + " shows at " + ToString(Vec2(s.x, s.y)));
      ASSERT_GT(s.z, 0);
      EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(Screen::width()) &&
                  s.y < static_cast<float>(Screen::height()));
      const SceneObject* widget = EventSystem::current()->Raycast(Vec2(s.x, s.y));
      EXPECT_EQ(widget, nullptr) << ButtonFinder::PathOf(*widget);
    }
  // Closing gives the camera back to the player.
  Press("BuildUI/BuilderClose");
  Seconds(3);
  const auto playerOnScreen = Camera::MainScreenPointOf(player->position());
  ASSERT_TRUE(playerOnScreen);
  EXPECT_NEAR(playerOnScreen->x, static_cast<float>(Screen::width()) / 2, Screen::width() * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LegacyBuilderViewTest,
                         ::testing::Values(WindowSize{"16x9", 1280, 720}, WindowSize{"4x3", 800, 600},
                                           WindowSize{"19_5x9", 1560, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regolith
