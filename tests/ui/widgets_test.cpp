// The joystick, the slider, the text fade and the sprite atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/tween/tween_system.h"
#include "core/ui/fade_text.h"
#include "core/ui/slider.h"
#include "core/ui/sprite_atlas.h"
#include "core/ui/text.h"
#include "core/ui/virtual_joystick.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

using testing::UiTest;
using WidgetsTest = UiTest;

// Screen pixels equal canvas units here, so each expected direction is the pointer's offset from
// the pad centre (300, 300) divided by the radius 100, cut to length 1.
TEST_F(WidgetsTest, JoystickGivesTheDirectionWhileHeldAndZeroOnRelease) {
  SceneObject* pad = Widget("Joystick", {300, 300}, {200, 200});  // radius 100 around (300, 300)
  SceneObject* knob = Widget("Knob", {100, 100}, {60, 60}, pad);
  auto* stick = pad->AddComponent<VirtualJoystick>();
  auto* knobRect = knob->GetComponent<RectTransform>();
  // Widget() anchors to the parent's lower-left corner. Centre anchors make the knob's
  // anchoredPosition its offset from the middle of the pad, so (0, 0) means at rest.
  knobRect->anchorMin = knobRect->anchorMax = Vec2(0.5f, 0.5f);
  knobRect->SetAnchoredPosition({0, 0});
  stick->handle = knobRect;

  Down({350, 300});
  EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0));
  MoveTo({352, 290});  // follows at once, no drag threshold
  EXPECT_EQ(stick->Direction(), Vec2(0.52f, -0.1f));
  MoveTo({300, 700});  // far outside: held to the rim
  EXPECT_EQ(stick->Direction(), Vec2(0, 1));
  // The offset (500, 500) is cut along its own line, not per axis: both parts become sqrt(0.5),
  // about 0.707, rather than 1.
  MoveTo({800, 800});
  const Vec2 d = stick->Direction();
  EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(d.y, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(knobRect->anchoredPosition().x, 100 * std::sqrt(0.5f), 1e-3);  // the knob on the rim
  Up({800, 800});
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  // The direction is already zero in the frame of the release, while the knob's return to the
  // centre is checked one frame later.
  Step();
  EXPECT_EQ(knobRect->anchoredPosition(), Vec2(0, 0));

  // A press elsewhere does not move the stick.
  Down({1000, 300});
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

// Keeps the values in order, so the test sees how often the slider notifies as well as what it
// sends.
class ValueLog : public Behaviour {
 public:
  std::vector<float> values;
  void Changed(float v) { values.push_back(v); }
};

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsTrack) {
  SceneObject* track = Widget("Split", {500, 300}, {400, 20});  // x from 300 to 700
  SceneObject* fill = Widget("Fill", {0, 0}, {0, 0}, track);
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  auto* log = track->AddComponent<ValueLog>();
  slider->onValueChanged.Add(log, &ValueLog::Changed);

  Down({400, 300});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // Only x counts: (404 - 300) / 400 = 0.26, and the 2 pixels upward change nothing.
  MoveTo({404, 302});
  EXPECT_FLOAT_EQ(slider->value(), 0.26f);
  MoveTo({2000, 300});
  Up({2000, 300});
  EXPECT_EQ(slider->value(), 1.0f);
  // The release at the same spot adds no fourth entry, as the value is already 1.
  EXPECT_EQ(log->values, (std::vector<float>{0.25f, 0.26f, 1.0f}));
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().size.x, 400, 1e-3);

  // Clamped to 0 and still announced, which makes the fourth entry; the silent set to 0.5 below
  // moves the fill but leaves the log at four.
  slider->SetValue(-3);
  EXPECT_EQ(slider->value(), 0.0f);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(log->values.size(), 4u);
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().size.x, 200, 1e-3);

  slider->interactable = false;
  // On an interactable slider this press would give (650 - 300) / 400 = 0.875.
  Down({650, 300});
  EXPECT_EQ(slider->value(), 0.5f);
}

class Done : public Behaviour {
 public:
  int count = 0;
};

TEST_F(WidgetsTest, FadeTextTakesTheLabelsAlphaToTheTarget) {
  // The fixture adds only input and events, so the test brings the system that advances the fade.
  scene.AddSystem<TweenSystem>();
  auto* label = scene.CreateObject("Damage", &canvas->gameObject())->AddComponent<Text>();
  label->color = Color(1, 0.2f, 0.2f, 1);
  auto* done = label->gameObject().AddComponent<Done>();
  // At 60 steps a second the delay takes 30 steps and the fade 60, so completion is due by step
  // 90.
  FadeText(*label, 0, 1.0f).SetDelay(0.5f).OnComplete(*done, [done] { ++done->count; });

  for (int i = 0; i < 30; ++i) Step();  // the delay
  EXPECT_EQ(label->color.a, 1.0f);
  for (int i = 0; i < 30; ++i) Step();  // half the fade, eased out
  // A quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, leaving 0.25; a
  // linear fade would leave 0.5.
  EXPECT_NEAR(label->color.a, 0.25f, 0.02f);
  EXPECT_EQ(label->color.r, 1.0f);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(label->color.a, 0.0f);
  EXPECT_EQ(done->count, 1);
}

TEST(SpriteAtlas, RegistersFindsReplacesAndRefusesBadSizes) {
  // The atlas is static and outlives a test, so it is emptied here and at the end; the count of 2
  // below relies on it.
  SpriteAtlas::Clear();
  Sprite red = SpriteAtlas::Register("red", 1, 1, {255, 0, 0, 255});
  Sprite pair = SpriteAtlas::Register("pair", 2, 1, std::vector<uint8_t>(8, 9));
  EXPECT_TRUE(red);
  EXPECT_NE(red, pair);
  EXPECT_EQ(SpriteAtlas::Find("pair"), pair);
  EXPECT_FALSE(SpriteAtlas::Find("blue"));

  EXPECT_EQ(SpriteAtlas::Register("red", 1, 1, {0, 255, 0, 255}), red);  // same id, new pixels
  EXPECT_EQ(SpriteAtlas::Get(red)->pixels[1], 255);

  ScopedLogCapture log(StderrDuringCapture::Silence);
  EXPECT_FALSE(SpriteAtlas::Register("torn", 2, 2, std::vector<uint8_t>(12)));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "\"torn\" of 2 x 2 needs 16 bytes, got 12"));
  // 4 * 2 * 4 = 32 bytes is the right amount, so only the border fails: 2 pixels on both sides
  // need a height of 4, and there are 2.
  EXPECT_FALSE(SpriteAtlas::Register("tight", 4, 2, std::vector<uint8_t>(32), 2));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "\"tight\" of 4 x 2 cannot keep a border of 2 pixels"));
  EXPECT_EQ(SpriteAtlas::count(), 2u);

  // A border of 1 just fits a height of 2, and the name keeps its id even though the size changes
  // from 2 x 1.
  EXPECT_EQ(SpriteAtlas::Register("pair", 2, 2, std::vector<uint8_t>(16), 1), pair);
  EXPECT_EQ(SpriteAtlas::Get(pair)->border, 1) << "a new registration brings its border";
  SpriteAtlas::Clear();
}

}  // namespace
}  // namespace regolith
