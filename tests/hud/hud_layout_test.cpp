// The main screen's layout at a 16:9, a 4:3 and a phone-shaped window: every part of the HUD is
// whole on the screen, no two of them overlap (the joystick, the hint and the notice line among
// them), and its labels stay readable.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ui/canvas.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "hud_fixture.h"

namespace regolith::hud {
namespace {

using game_home::WindowSize;

class HudLayoutTest : public game_home::AtWindowSize<HudTest> {
 protected:
  SceneObject& Part(const std::string& name) {
    SceneObject* o = scene->Find("Canvas")->FindChild(name);
    if (!o) o = canvas().mainUI->FindChild(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
         b.min.y < a.min.y + a.size.y;
}

TEST_P(HudLayoutTest, EveryPartIsWholeOnTheScreenAndNoneCoversAnother) {
  const std::vector<std::string> names = {"SurvivalBars",    "EnemyBar",    "AttackButton", "UseButton", "FastButton",
                                          "InventoryButton", "BuildButton", "PauseButton",  "Joystick",  "Hint",
                                          "NoticeLine",      "GoalsPanel"};
  // The parts shown only at times are shown for the test.
  Part("EnemyBar").SetActive(true);
  Part("UseButton").SetActive(true);
  std::vector<Rect> rects;
  for (const std::string& name : names) rects.push_back(Part(name).GetComponent<RectTransform>()->screenRect());
  const Rect screen{Vec2(0, 0), Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
  for (size_t i = 0; i < names.size(); ++i) {
    const Rect& r = rects[i];
    EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.min.x + r.size.x <= screen.size.x &&
                r.min.y + r.size.y <= screen.size.y)
        << names[i] << " leaves the screen";
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(Overlap(r, rects[j])) << names[i] << " overlaps " << names[j];
  }
}

TEST_P(HudLayoutTest, EveryLabelOfTheMainScreenIsAtLeastFourteenPixelsTall) {
  const float scale = scene->Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
  for (const Text* label : canvas().mainUI->GetComponentsInChildren<Text>(/*includeInactive=*/true))
    EXPECT_GE(label->fontSize * scale, 14.0f)
        << ButtonFinder::PathOf(label->gameObject()) << " \"" << label->text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest,
                         ::testing::Values(WindowSize{"Wide1280x720", 1280, 720},
                                           WindowSize{"Classic800x600", 800, 600},
                                           WindowSize{"Phone2340x1080", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regolith::hud
