// Floating damage numbers: where they appear on the canvas, how they rise and fade, and that
// each removes itself once its fade is over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/damage_numbers.h"
#include "core/log/capture_sink.h"
#include "core/render/camera.h"
#include "core/scene/random.h"
#include "core/tween/tween_system.h"
#include "core/ui/text.h"
#include "player/damage_number.h"
#include "presentation/damage_indicator.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

// Drives the damage indicator on a test canvas with a camera and a tween system, one frame at a
// time. SetUp tags the canvas and the camera before the indicator is built, and the tests then
// show numbers either through the indicator itself or through ShowDamageNumber, which is handed no
// canvas. Numbers() reads the results back from the scene, so positions can be compared with the
// camera's own projection. Time passes only when a test steps, which lets the timing test count
// exact frames.
class DamageIndicatorTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene.AddSystem<TweenSystem>();
    scene.MakeActive();
    canvas->gameObject().SetTag("Canvas");
    SceneObject* eye = scene.CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    indicator = &BuildDamageIndicator(canvas->gameObject());
    Step();
  }

  // The numbers on the canvas, in the order they were made.
  std::vector<SceneObject*> Numbers() {
    std::vector<SceneObject*> found;
    // A number is recognised by its TimedObjectAlpha, so any other object carrying one would be
    // counted too.
    for (TimedObjectAlpha* number : scene.FindObjectsOfType<TimedObjectAlpha>()) found.push_back(&number->gameObject());
    return found;
  }

  // Assumes 60 frames a second; the added half rounds to the nearest frame, so 0.5 s gives 30.5,
  // cut to 30.
  int FramesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
  void StepFrames(int frames) {
    for (; frames > 0; --frames) Step();
  }

  DamageIndicator* indicator = nullptr;
  const Vec3 ahead{0, 0, 10};  // straight ahead of the camera: the screen's centre
};

TEST_F(DamageIndicatorTest, TwoHitsInOneFrameGiveTwoNumbersJitteredAcrossTheHitsScreenPoint) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  Random::InitState(7);
  const int first = Random::Range(DamageIndicator::kJitterMin, DamageIndicator::kJitterEnd);
  const int second = Random::Range(DamageIndicator::kJitterMin, DamageIndicator::kJitterEnd);
  // Seeding again replays the two draws above, so the indicator must take exactly one draw per
  // number, in order, to match first and second.
  Random::InitState(7);

  ShowDamageNumber("-20", ahead);
  ShowDamageNumber("-12.5", ahead);
  EXPECT_TRUE(capture->Contains("Damage number: -20"));

  const std::vector<SceneObject*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 2u);
  const Vec3 centre = Camera::main(scene)->WorldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 960, 1e-3);
  EXPECT_NEAR(numbers[0]->position().x, centre.x + static_cast<float>(first), 1e-3);
  EXPECT_NEAR(numbers[1]->position().x, centre.x + static_cast<float>(second), 1e-3);
  EXPECT_NEAR(numbers[0]->position().y, centre.y, 1e-3) << "no jitter upwards";
  for (SceneObject* n : numbers) EXPECT_EQ(n->parent(), &canvas->gameObject());
  EXPECT_EQ(numbers[0]->GetComponent<Text>()->text, "-20");
  EXPECT_EQ(numbers[1]->GetComponent<Text>()->text, "-12.5");

  // Drawn as text on the canvas.
  Step();
  int texts = 0;
  for (const DrawItem& item : events->CollectDrawList())
    if (item.kind == DrawItem::Kind::Text && (item.text == "-20" || item.text == "-12.5")) ++texts;
  EXPECT_EQ(texts, 2);
}

TEST_F(DamageIndicatorTest, JitterStaysWithinItsWholeNumberRange) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  for (int i = 0; i < 200; ++i) indicator->showIndicator("-1", ahead);
  for (SceneObject* n : Numbers()) {
    // 960 is the x at which `ahead` projects, so what remains is the jitter alone. No frame is
    // stepped, so all 200 numbers are still there.
    const float jitter = n->position().x - 960;
    EXPECT_GE(jitter, -40.0f);
    EXPECT_LE(jitter, 39.0f);
    EXPECT_FLOAT_EQ(jitter, std::round(jitter));
  }
}

TEST_F(DamageIndicatorTest, RisesAHundredUnitsFadesAfterHalfASecondAndIsGoneAtOneAndAHalf) {
  indicator->showIndicator("-20", ahead);
  ASSERT_EQ(Numbers().size(), 1u);
  // A Ref, because it tests false once the object is removed; a plain pointer would dangle at the
  // last checks.
  Ref<SceneObject> number = Numbers()[0];
  Text* label = number->GetComponent<Text>();
  const float startY = number->position().y;

  StepFrames(FramesFor(0.5f));
  EXPECT_GT(number->position().y, startY) << "rising";
  EXPECT_FLOAT_EQ(label->color.a, 1.0f) << "the fade waits half a second";
  StepFrames(FramesFor(0.5f));
  EXPECT_GT(label->color.a, 0.0f);
  EXPECT_LT(label->color.a, 1.0f) << "fading";
  // One frame short of the end: 30 + 30 + 29 = 89 of the 90 frames in 1.5 seconds.
  StepFrames(FramesFor(0.5f) - 1);
  ASSERT_TRUE(number) << "alive until its fade is over";
  EXPECT_NEAR(number->position().y, startY + 100, 1.0f);
  Step();
  Step();  // the removal queued by the fade's completion takes effect at the end of the frame
  EXPECT_FALSE(number) << "gone once the fade is over";
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(DamageIndicatorTest, NothingIsShownForAPointBehindTheCameraOrWithoutACanvas) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  indicator->showIndicator("-5", Vec3(0, 0, -10));
  EXPECT_TRUE(Numbers().empty());

  // Without its tag the canvas can't be found, though the object still exists.
  canvas->gameObject().SetTag("Untagged");
  ShowDamageNumber("-5", ahead);
  EXPECT_TRUE(Numbers().empty());
  EXPECT_TRUE(capture->Contains("Damage number: -5")) << "still logged for headless runs";
}

}  // namespace
}  // namespace regolith
