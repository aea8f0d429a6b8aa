// Eases and the tween system: timing with delay, exact landing, one completion callback, and
// silent ends when the target goes away or the tween is killed.
#include <gtest/gtest.h>

#include <vector>

#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/tween/ease.h"
#include "core/tween/tweens.h"

namespace regolith {
namespace {

constexpr float kDt = 1.0f / 60;

// EXPECT_EQ allows no tolerance here. Formulas with sines or bounce arcs can miss 0 or 1 by a
// rounding error, and outside 0..1 they would run on past their ends.
TEST(Ease, EveryEaseHitsItsEndsExactlyAndClampsOutsideThem) {
  for (Ease e : {Ease::Linear, Ease::QuadOut, Ease::InOutCubic, Ease::CubicIn, Ease::CubicOut, Ease::BounceIn,
                 Ease::BounceOut, Ease::ElasticIn, Ease::ElasticOut}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
  }
}

TEST(Ease, MidValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the closed forms: QuadOut at 0.5 is 1 - 0.5^2 = 0.75, and InOutCubic at
  // 0.75 is 1 - 4 * 0.25^3 = 0.9375. ElasticOut at 0.1 gives 1.25, so an elastic ease may leave
  // 0..1 between its ends.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},           {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::CubicIn, 0.5f, 0.125f},        {Ease::CubicOut, 0.5f, 0.875f},
      {Ease::BounceOut, 0.2f, 0.3025f},      // first arc: 7.5625 t^2
      {Ease::BounceOut, 0.5f, 0.765625f},    // second arc
      {Ease::BounceOut, 0.8f, 0.94f},        // third arc
      {Ease::BounceOut, 0.95f, 0.9845312f},  // last arc
      {Ease::BounceIn, 0.5f, 0.234375f},    {Ease::ElasticOut, 0.1f, 1.25f},
      {Ease::ElasticOut, 0.5f, 1.015625f},  {Ease::ElasticOut, 0.25f, 0.9116117f},
      {Ease::ElasticIn, 0.9f, -0.25f},      {Ease::ElasticIn, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, InEasesMirrorTheirOutEases) {
  for (float t : {0.05f, 0.3f, 0.5f, 0.77f, 0.99f}) {
    // In(t) must equal 1 - Out(1 - t); BounceIn at 0.5 is 1 - 0.765625 = 0.234375. The tolerance
    // covers the rounding in 1 - t.
    EXPECT_NEAR(EaseValue(Ease::BounceIn, t), 1 - EaseValue(Ease::BounceOut, 1 - t), 1e-5f) << t;
    EXPECT_NEAR(EaseValue(Ease::ElasticIn, t), 1 - EaseValue(Ease::ElasticOut, 1 - t), 1e-5f) << t;
  }
}

// Gives each test a fresh scene with a tween system and one object at the origin. Time is reset
// first because it is static and would otherwise carry over from the test before.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    tweens = &scene.AddSystem<TweenSystem>();
    scene.Load();
    obj = scene.CreateObject("mover");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  Scene scene;
  TweenSystem* tweens = nullptr;
  SceneObject* obj = nullptr;
};

TEST_F(TweenTest, MoveWaitsItsDelayRunsItsDurationAndLandsExactlyOnce) {
  int completions = 0;
  // The timeline is 30 frames of delay plus 60 of movement, stepped below as 30 + 30 + 29 + 1, so
  // the last single frame is the one that must land.
  Tweens::Move(*obj, Vec3(10, 4, -2), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });

  Frames(30);  // 0.5 s: the delay
  EXPECT_EQ(obj->position(), Vec3::zero());
  Frames(30);  // half way
  EXPECT_NEAR(obj->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(obj->position().y, 2.0f, 1e-3f);
  Frames(29);
  EXPECT_LT(obj->position().x, 10.0f);
  EXPECT_EQ(completions, 0);
  Frames(1);  // 1.5 s
  // Exact, unlike the half-way checks: the last frame has to give the end value itself, not a sum
  // of steps close to it.
  EXPECT_EQ(obj->position().x, 10.0f);
  EXPECT_EQ(obj->position().y, 4.0f);
  EXPECT_EQ(obj->position().z, -2.0f);
  EXPECT_EQ(completions, 1);
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens->activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadOutAndStartsFromWhereTheObjectIsAfterTheDelay) {
  Tweens::Move(*obj, Vec3(4, 0, 0), 1.0f).SetDelay(0.25f);
  Frames(10);
  obj->SetPosition(Vec3(2, 0, 0));  // moved during the delay: the tween starts from here
  // Five more frames finish the 15-frame delay and 30 cover half the duration, where QuadOut is
  // 0.75: 2 + 2 * 0.75 = 3.5. A start taken when the tween was created would give 4 * 0.75 = 3.
  Frames(5 + 30);
  EXPECT_NEAR(obj->position().x, 2.0f + 2.0f * 0.75f, 1e-3f);
}

// A behaviour that starts a fade in its Start, as game code does.
class Fader : public Behaviour {
 public:
  float alpha = 1;
  int done = 0;
  void Start() override {
    // The setter captures this, so the component is also passed as the target: destroying a target
    // ends its tween, and the setter is not called afterwards.
    Tweens::Float(*this, 1, 0, 0.5f, [this](float a) { alpha = a; }).OnComplete(*this, [this] { ++done; });
  }
};

TEST_F(TweenTest, FloatFromABehaviourStartsNextFrameAndLandsOnItsEnd) {
  auto* f = obj->AddComponent<Fader>();
  Frames(1);  // Start ran: the fade begins with the next frame
  EXPECT_EQ(f->alpha, 1.0f);
  // The fade lasts 30 frames counted from the one after Start, so after 29 of them alpha must
  // still be above 0.
  Frames(29);
  EXPECT_GT(f->alpha, 0.0f);
  Frames(1);
  EXPECT_EQ(f->alpha, 0.0f);
  EXPECT_EQ(f->done, 1);
}

TEST_F(TweenTest, RemovedTargetsAndKilledTweensEndSilently) {
  int calls = 0, setterCalls = 0;
  SceneObject* other = scene.CreateObject("other");
  Behaviour* owner = scene.CreateObject("owner")->AddComponent<Behaviour>();
  Tweens::Move(*obj, Vec3(10, 0, 0), 1.0f).OnComplete([&] { ++calls; });
  Tweens::Float(*owner, 0, 1, 1.0f, [&](float) { ++setterCalls; }).OnComplete([&] { ++calls; });
  Tween killed = Tweens::Move(*other, Vec3(0, 5, 0), 1.0f).OnComplete([&] { ++calls; });
  Frames(20);
  Destroy(obj);
  Destroy(owner);
  killed.Kill();
  const Vec3 whereKilled = other->position();
  EXPECT_FALSE(killed.isActive());
  Frames(1);  // removals take effect at the end of this frame
  // Counted only now, because the setter may still run during the frame in which the owner is
  // being removed.
  const int settersBefore = setterCalls;
  // With the 21 frames before, this goes well past the 60 frames the tweens last, so one that was
  // still alive would have completed by now.
  Frames(80);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(setterCalls, settersBefore);
  EXPECT_EQ(other->position(), whereKilled);
  EXPECT_EQ(tweens->activeCount(), 0u);
  killed.SetEase(Ease::Linear).Kill();  // harmless on an ended tween
}

TEST_F(TweenTest, MoveYLeavesTheOtherAxesFreeAndACallbackCanChainTheNextTween) {
  std::vector<float> ends;
  // The callback runs after the landing, so it reads exactly 4. It also starts a tween from inside
  // the system's own update, which therefore has to cope with additions while it runs.
  Tweens::MoveY(*obj, 4.0f, 0.5f).OnComplete([&] {
    ends.push_back(obj->position().y);
    Tweens::MoveY(*obj, 0.0f, 0.5f).OnComplete([&] { ends.push_back(obj->position().y); });
  });
  for (int i = 0; i < 70; ++i) {
    obj->Translate(Vec3(1, 0, 0));  // something else moves x meanwhile
    scene.Step(kDt);
  }
  EXPECT_EQ(ends, (std::vector<float>{4.0f, 0.0f}));
  // Whole steps of 1 add up exactly. A tween that wrote the full position instead of y alone would
  // pull x back.
  EXPECT_EQ(obj->position().x, 70.0f);
}

TEST(Tweens, WithoutATweenSystemNothingRunsAndAWarningSaysSo) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Scene scene;
  scene.Load();
  SceneObject* o = scene.CreateObject("lonely");
  // A handle comes back even with no system to run the tween. It is inactive, and the chained
  // calls on it below must do nothing.
  Tween t = Tweens::Move(*o, Vec3(1, 0, 0), 0.1f);
  EXPECT_FALSE(t.isActive());
  t.SetDelay(1).OnComplete([] {}).Kill();
  scene.Step(kDt);
  EXPECT_EQ(o->position(), Vec3::zero());
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "no TweenSystem"));
}

}  // namespace
}  // namespace regolith
