// The start scene's show: its timeline, and what the keys replay or vary.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/animation/anim_controller.h"
#include "core/input/input_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/tween/tween_system.h"
#include "presentation/start_scene_controller.h"

namespace regolith {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

constexpr float kDt = 1.0f / 60;
const Vec3 kCamStart{-3.5f, 0.8f, -6};

std::shared_ptr<const AnimControllerDef> ModelAnimation() {
  AnimClip wake;
  wake.name = "WakeUp";
  wake.length = 3;
  return AnimControllerDef::Finalize(
      {.name = "StartModel",
       .clips = {wake},
       .layers = {{.name = "Base", .states = {{.name = "WakeUp", .motion = "WakeUp"}}}}});
}

// The start scene as the game builds it: ground plane, model with its head point, camera and
// look helper, on a scene with input and tweens.
class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    input = &scene.AddSystem<InputSystem>();
    scene.AddSystem<TweenSystem>();
    scene.Load();
    plane = scene.CreateObject("Ground");
    model = scene.CreateObject("Model");
    anim = model->AddComponent<AnimController>(ModelAnimation());
    SceneObject* head = scene.CreateObject("Head", model);
    head->SetLocalPosition(Vec3(0, 1.6f, 0));
    cam = scene.CreateObject("Camera");
    cam->SetPosition(kCamStart);
    cam->LookAt(Vec3(0, 1.2f, 0));
    show = model->AddComponent<StartSceneController>();
    show->plane = plane;
    show->head = head;
    show->cam = cam;
    show->go = scene.CreateObject("LookHelper");
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kDt);
  }
  void Press(KeyCode key) {
    input->Push(InputEvent::KeyDown(key));
    Step();
    input->Push(InputEvent::KeyUp(key));
  }
  // Runs the whole timeline (the sideways sweep ends at 9 s).
  void RunShow() { Step(10 * 60); }

  Scene scene;
  InputSystem* input = nullptr;
  SceneObject* plane = nullptr;
  SceneObject* model = nullptr;
  AnimController* anim = nullptr;
  SceneObject* cam = nullptr;
  StartSceneController* show = nullptr;
};

TEST_F(StartSceneTest, TheTimelineFiresEachStepOnceAtItsTime) {
  // When each step is first seen: a tween started in a frame moves from the next one, and the
  // in-out cubic moves the camera by micrometres at first, so any change counts.
  std::map<std::string, float> seen;
  auto note = [&](const std::string& what, bool happened) {
    if (happened && !seen.count(what)) seen[what] = Time::time();
  };
  std::optional<Vec3> halfRisen, halfSwept;  // half-way through the rise and the sweep
  Step();
  EXPECT_EQ(anim->speed, 0) << "the model stands frozen";
  for (int i = 0; i < 10 * 60; ++i) {
    Step();
    note("rise", cam->position().y != kCamStart.y);
    note("plane sinks", plane->position().y != 0);
    note("model plays", anim->speed == 1);
    note("sweep", cam->position().x != kCamStart.x);
    note("faster turn", show->camSpeed == 35);
    if (!halfRisen && Time::time() >= 1.5f + kDt) halfRisen = cam->position();
    if (!halfSwept && Time::time() >= 6 + kDt) halfSwept = cam->position();
  }
  const std::map<std::string, float> expected = {
      {"rise", 2 * kDt}, {"plane sinks", 0.1f + kDt}, {"model plays", 0.5f}, {"sweep", 3 + kDt}, {"faster turn", 4}};
  for (const auto& [what, at] : expected) {
    ASSERT_TRUE(seen.count(what)) << what << " never happened";
    EXPECT_NEAR(seen[what], at, 1.5f * kDt) << what;
  }
  // The in-out cubic is half-way at half time.
  ASSERT_TRUE(halfRisen && halfSwept);
  EXPECT_NEAR(halfRisen->y, (kCamStart.y + 4) / 2, 0.05f);
  EXPECT_NEAR(halfSwept->x, kCamStart.x + 4.5f, 0.1f);
  EXPECT_NEAR(cam->position().y, 4, 1e-3f);
  EXPECT_NEAR(plane->position().y, -0.1f, 1e-5f);
  EXPECT_NEAR(cam->position().x, kCamStart.x + 9, 1e-3f);
  EXPECT_NEAR(cam->position().z, kCamStart.z - 4, 1e-3f);

  // Undo every effect: none of the steps comes back.
  anim->speed = 0;
  show->camSpeed = 5;
  plane->SetPosition(Vec3::zero());
  const Vec3 camAt = cam->position();
  RunShow();
  EXPECT_EQ(anim->speed, 0);
  EXPECT_EQ(show->camSpeed, 5);
  EXPECT_EQ(plane->position(), Vec3::zero());
  EXPECT_EQ(cam->position(), camAt);
}

TEST_F(StartSceneTest, QAfterTheShowReplaysOnlyTheRise) {
  RunShow();
  anim->speed = 0;
  show->camSpeed = 5;
  plane->SetPosition(Vec3::zero());
  const Vec3 low{cam->position().x, 1, cam->position().z};
  cam->SetPosition(low);

  Press(KeyCode::Q);
  Step(4 * 60);
  EXPECT_NEAR(cam->position().y, 4, 1e-4f) << "the rise again";
  EXPECT_NEAR(cam->position().x, low.x, 1e-4f) << "no sweep";
  EXPECT_NEAR(cam->position().z, low.z, 1e-4f);
  EXPECT_EQ(anim->speed, 0);
  EXPECT_EQ(show->camSpeed, 5);
  EXPECT_EQ(plane->position(), Vec3::zero());
}

TEST_F(StartSceneTest, WOnlyTakesEffectWithTheMoveOnE) {
  RunShow();
  const Vec3 camAt = cam->position();
  Press(KeyCode::W);
  Step(60);
  EXPECT_EQ(cam->position(), camAt) << "W alone moves nothing";

  Press(KeyCode::E);
  Step(7 * 60);
  EXPECT_EQ(cam->position(), model->position() + Vec3(-22, 5, -3));

  anim->speed = 0;
  Press(KeyCode::Space);
  EXPECT_EQ(anim->speed, 1);
}

}  // namespace
}  // namespace regolith
