// A script's "joystick" event drives the first on-screen joystick, end to end.
#include <gtest/gtest.h>

#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/input/input_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/ui/virtual_joystick.h"

namespace regolith {
namespace {

TEST(JoystickScript, DrivesTheFirstJoystickUntilReleased) {
  // The script's frames are matched against the shared frame count, which an earlier test may have
  // advanced.
  Time::Reset();
  InputScriptResult r = InputScript::Parse(R"({"frame": 2, "event": "joystick", "x": 0.5, "y": -1}
{"frame": 4, "event": "joystick", "x": 0, "y": 0})",
                                           "walk.jsonl");
  ASSERT_TRUE(r.ok()) << r.error;
  Scene scene;
  scene.AddSystem<InputSystem>();
  scene.AddSystem<InputScriptPlayer>(std::move(*r.script));
  scene.AddSystem<EventSystem>();
  VirtualJoystick* first = nullptr;
  VirtualJoystick* second = nullptr;
  // The builder fills both pointers through the captured references, so they are usable only once
  // the scene has loaded.
  scene.SetBuilder([&](Scene& s) {
    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Creation order decides which joystick counts as the first; the second is there to show that
    // the event reaches one only.
    for (VirtualJoystick** stick : {&first, &second}) {
      SceneObject* o = s.CreateObject("Joystick", canvas);
      // A side of 200 gives the radius of 100 that the knob check relies on.
      o->AddComponent<RectTransform>()->sizeDelta = Vec2(200, 200);
      o->AddComponent<Image>();
      SceneObject* knob = s.CreateObject("Knob", o);
      auto* knobRect = knob->AddComponent<RectTransform>();
      knob->AddComponent<Image>();
      *stick = o->AddComponent<VirtualJoystick>();
      (*stick)->handle = knobRect;
    }
  });
  scene.Load();

  scene.Step(1.0f / 60);
  EXPECT_EQ(first->Direction(), Vec2(0, 0));
  scene.Step(1.0f / 60);
  // The vector arrives as written: its length is about 1.12, and it is not shortened to 1.
  EXPECT_EQ(first->Direction(), Vec2(0.5f, -1));
  EXPECT_EQ(second->Direction(), Vec2(0, 0));
  // Frame 3 has no event, so the direction set in frame 2 has to hold by itself.
  scene.Step(1.0f / 60);
  // The knob shows it too: half the radius of 100 to the right, the whole radius down.
  EXPECT_EQ(first->handle->anchoredPosition(), Vec2(50, -100));
  // In frame 4 the zero event lets the stick go.
  scene.Step(1.0f / 60);
  EXPECT_EQ(first->Direction(), Vec2(0, 0));
}

}  // namespace
}  // namespace regolith
