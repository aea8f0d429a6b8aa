// The construction view in the real game scene at a 16:9, a 4:3 and a phone-shaped 19.5:9 window:
// every floor position of the plot on all three levels and the digger marker at its site show on
// screen where no widget of the interface would take the tap, and the construction panel's
// labels stay readable.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "construction/home_constructor.h"
#include "construction/home_metrics.h"
#include "core/render/camera.h"
#include "core/scene/screen.h"
#include "core/ui/button_finder.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/text.h"
#include "game_home_fixture.h"

namespace regolith {
namespace {

struct WindowSize {
  const char* name;
  int width;
  int height;
};
void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.name; }

class ConstructionViewTest : public game_home::GameHomeTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  Vec2 ScreenSize() const override {
    return Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }

  // Taps a button as a player would, through the event system, and lets the camera settle.
  void Press(const std::string& path) {
    const ButtonLocation at = ButtonFinder::Locate(path);
    ASSERT_TRUE(at.screenPoint) << path << ": " << at.note;
    ASSERT_EQ(at.note, "") << path;
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::PointerDown(*at.screenPoint, 0, true));
    Step(1);
    input->Push(InputEvent::PointerUp(*at.screenPoint, 0, true));
    Step(150);
  }

  // What keeps a player from tapping where a world point shows: off the screen, or a widget
  // there; empty when nothing does.
  std::string Obstacle(const Vec3& world) {
    const Vec3 s = Camera::main()->WorldToScreenPoint(world);
    const std::string where = ToString(world) + " shows at " + ToString(Vec2(s.x, s.y));
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(Screen::width()) ||
        s.y >= static_cast<float>(Screen::height()))
      return where + ", off the screen";
    if (SceneObject* widget = EventSystem::current()->Raycast(Vec2(s.x, s.y)))
      return where + ", under " + ButtonFinder::PathOf(*widget);
    return {};
  }
};

TEST_P(ConstructionViewTest, EveryFloorPositionOfThePlotShowsClearOfTheInterfaceOnEveryLevel) {
  Press("MainUI/BuildButton");
  // Upper positions over the whole plot, as finished rooms below would make them.
  for (int level = 1; level < kLevelCount; ++level)
    for (int x = 0; x < home_metrics::kStartPlotSize; ++x)
      for (int y = 0; y < home_metrics::kStartPlotSize; ++y) {
        const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
        home().grid().AddTile(level, cell);
      }

  for (int level = 0; level < kLevelCount; ++level) {
    if (level > 0) Press("HomeConstrPanel/LevelUp");
    ASSERT_EQ(home().currentLevel, level);
    for (const auto& [cell, tile] : home().fl[level]) {
      const std::string obstacle = Obstacle(home().GridPosition(Vec3(cell.x, cell.y, 0), level));
      EXPECT_EQ(obstacle, "") << "level " << level << ", cell " << ToString(cell);
    }
    // The plot's outer corners too, so the whole of every marker shows.
    const float last = home_metrics::kStartPlotSize - 0.5f;
    for (const Vec2 corner : {Vec2(-0.5f, -0.5f), Vec2(last, -0.5f), Vec2(-0.5f, last), Vec2(last, last)}) {
      const std::string obstacle = Obstacle(home().GridPosition(Vec3(corner.x, corner.y, 0), level));
      EXPECT_EQ(obstacle, "") << "level " << level << ", plot corner " << ToString(corner);
    }
  }
}

TEST_P(ConstructionViewTest, TheDiggerMarkerShowsClearOfTheInterfaceAtItsSite) {
  // Construction mode at the digger's site opens for a player on the z >= 0 side of the map.
  player->SetPosition(home().digFake->parent()->position() + Vec3(-3, 0, -3));
  Step(60);
  Press("MainUI/BuildButton");
  ASSERT_TRUE(home().digFake->activeInHierarchy());
  EXPECT_EQ(Obstacle(home().digFake->position()), "");
}

TEST_P(ConstructionViewTest, EveryLabelOfThePanelIsAtLeastFourteenPixelsTall) {
  SceneObject* panel = scene->Find("Canvas")->FindChild("HomeConstrPanel");
  ASSERT_NE(panel, nullptr);
  const float scale = scene->Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
  for (const Text* label : panel->GetComponentsInChildren<Text>(/*includeInactive=*/true))
    EXPECT_GE(label->fontSize * scale, 14.0f)
        << ButtonFinder::PathOf(label->gameObject()) << " \"" << label->text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Windows, ConstructionViewTest,
                         ::testing::Values(WindowSize{"Wide1280x720", 1280, 720},
                                           WindowSize{"Classic800x600", 800, 600},
                                           WindowSize{"Phone2340x1080", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regolith
