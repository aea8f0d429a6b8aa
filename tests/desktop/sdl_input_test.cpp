// Turning SDL window events into the engine's input events, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_state.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/sdl_input.h"

namespace regolith {
namespace {

// Feeds hand-built SDL events, scancodes and window coordinates to the translation code and checks
// the key names, positions and engine events that come back. The plain tests call the conversion
// functions directly. The fixture's tests go through `Frame`, which turns a batch of SDL events
// into input events and applies them to an `InputState`, so both the events and the resulting
// state can be checked. The translator and the state live for the whole test, so held keys,
// buttons and fingers carry over from frame to frame and the order of calls matters.
TEST(SdlKeys, ScancodesMapToOurKeyNames) {
  const std::pair<SDL_Scancode, const char*> cases[] = {
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_9, "9"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_KP_ENTER, "Return"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RIGHT, "Right"},
  };
  for (const auto& [scancode, name] : cases) {
    SCOPED_TRACE(name);
    const auto key = KeyFromScancode(scancode);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(KeyName(*key), name);
  }
  // Right shift has no name although left shift does: an unmapped key must give an empty result,
  // not the nearest named key.
  for (SDL_Scancode unnamed : {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_F13, SDL_SCANCODE_KP_1, SDL_SCANCODE_UNKNOWN})
    EXPECT_FALSE(KeyFromScancode(unnamed).has_value()) << unnamed;
}

TEST(SdlCoordinates, WindowPointsBecomeBottomLeftDrawablePixels) {
  const WindowMetrics plain{800, 600, 800, 600};
  // A mouse position counts as the middle of its pixel and y is turned over: 0 + 0.5 across, 600 -
  // 0.5 = 599.5 up.
  EXPECT_EQ(WindowToScreen(0, 0, plain), Vec2(0.5f, 599.5f));      // top-left pixel
  EXPECT_EQ(WindowToScreen(799, 599, plain), Vec2(799.5f, 0.5f));  // bottom-right pixel
  // High-DPI: the window is in points, the drawable twice as many pixels.
  const WindowMetrics retina{800, 600, 1600, 1200};
  EXPECT_EQ(WindowToScreen(0, 0, retina), Vec2(1.0f, 1199.0f));
  // The half is added before scaling: (400 + 0.5) * 2 = 801 and 1200 - (300 + 0.5) * 2 = 599.
  EXPECT_EQ(WindowToScreen(400, 300, retina), Vec2(801.0f, 599.0f));
  // Fingers come as fractions of the window.
  EXPECT_EQ(TouchToScreen(0, 0, retina), Vec2(0, 1200));
  // 0.25 * 1600 = 400 across and (1 - 0.75) * 1200 = 300 up, with no half pixel added.
  EXPECT_EQ(TouchToScreen(0.25f, 0.75f, retina), Vec2(400, 300));
}

class SdlInputTest : public ::testing::Test {
 protected:
  WindowMetrics metrics{100, 100, 100, 100};
  SdlInput input;
  InputState state;
  std::vector<InputEvent> out;

  // Translates and applies, as one frame.
  void Frame(std::vector<SDL_Event> events) {
    // The state's new frame starts before the events are applied, so edges and pointer movement
    // belong to this batch alone; `out` likewise holds only the latest batch.
    state.BeginFrame();
    out.clear();
    for (const SDL_Event& e : events) input.Translate(e, metrics, out);
    for (const InputEvent& e : out) state.Apply(e);
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode s, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.repeat = repeat;
    return e;
  }
  // The default `which` stands for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL
  // made from a touch.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // Here x and y are fractions of the window, measured from its top left, not the pixels that
  // Button and Motion take.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
};

TEST_F(SdlInputTest, KeysGiveOneEdgeEachAndRepeatsAreDropped) {
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)});
  EXPECT_EQ(out.size(), 1u);
  EXPECT_TRUE(state.keyDown(KeyCode::W));
  // A repeat alone gives no event, yet W stays held from the frame before.
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)});
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(state.key(KeyCode::W));
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL)});
  EXPECT_TRUE(state.keyUp(KeyCode::W));
  EXPECT_EQ(out.size(), 1u);  // the unnamed key is ignored
}

TEST_F(SdlInputTest, MouseIsThePrimaryPointerInScreenPixels) {
  Frame({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, 10, 20)});
  EXPECT_TRUE(state.buttonDown(0));
  EXPECT_EQ(state.pointerPosition(), Vec2(10.5f, 79.5f));
  Frame({Motion(30, 20), Button(SDL_MOUSEBUTTONDOWN, 30, 20, 0, SDL_BUTTON_RIGHT)});
  // From 10.5 in the last frame to 30.5 in this one.
  EXPECT_EQ(state.pointerDelta(), Vec2(20, 0));
  EXPECT_TRUE(state.buttonDown(1));
  Frame({Button(SDL_MOUSEBUTTONUP, 30, 20)});
  EXPECT_TRUE(state.buttonUp(0));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2;
  // A flipped wheel has its sign turned, so 2 arrives as -2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Frame({wheel});
  EXPECT_FLOAT_EQ(state.wheel(), -2);
}

TEST_F(SdlInputTest, TouchCountsOnceAndTheFirstFingerKeepsThePointer) {
  // SDL also makes up mouse events for a touch; they must not press a second time.
  Frame({Finger(SDL_FINGERDOWN, 501, 0.2f, 0.2f), Button(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_TOUCH_MOUSEID),
         Motion(20, 20, SDL_TOUCH_MOUSEID)});
  // Three SDL events give one input event; the check must stop the test on failure because out[0]
  // is read next.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].touch);
  EXPECT_EQ(out[0].pointerId, 1);
  EXPECT_TRUE(state.buttonDown(0));
  EXPECT_EQ(state.pointerPosition(), Vec2(20, 80));

  // A second finger lands and moves; the pointer stays with the first.
  Frame({Finger(SDL_FINGERDOWN, 777, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 777, 0.8f, 0.8f)});
  // Pointer numbers are handed out from 1, apart from SDL's own finger ids: 501 got 1, 777 gets 2.
  EXPECT_EQ(out[0].pointerId, 2);
  EXPECT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.pointerPosition(), Vec2(20, 80));
  Frame({Finger(SDL_FINGERMOTION, 501, 0.3f, 0.2f)});
  EXPECT_EQ(state.pointerPosition(), Vec2(30, 80));

  // The first finger lifts: the pointer is released, the second finger does not take it.
  Frame({Finger(SDL_FINGERUP, 501, 0.3f, 0.2f), Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f)});
  EXPECT_TRUE(state.buttonUp(0));
  EXPECT_FALSE(state.button(0));
  // Finger 777 moved to the middle, (50, 50), but the pointer stays where the first finger left
  // it.
  EXPECT_EQ(state.pointerPosition(), Vec2(30, 80));
  // A new finger reuses the lowest free number.
  Frame({Finger(SDL_FINGERDOWN, 888, 0.5f, 0.5f)});
  EXPECT_EQ(out[0].pointerId, 1);
  EXPECT_EQ(input.fingersDown(), 2);
}

TEST_F(SdlInputTest, LosingFocusReleasesWhatIsHeld) {
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_A), Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), Button(SDL_MOUSEBUTTONDOWN, 5, 5),
         Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key, button or finger release is sent, so the focus event alone must produce them all.
  Frame({focus});
  EXPECT_TRUE(state.keyUp(KeyCode::A));
  EXPECT_TRUE(state.keyUp(KeyCode::LeftShift));
  EXPECT_TRUE(state.buttonUp(0));
  EXPECT_EQ(state.touchCount(), 0);
  EXPECT_EQ(input.fingersDown(), 0);
  // Everything was let go the first time, so a second loss releases nothing twice.
  Frame({focus});
  EXPECT_TRUE(out.empty());
}

TEST(DesktopFrameTime, IsClampedToATenthOfASecond) {
  EXPECT_FLOAT_EQ(DesktopPlatform::ClampFrameTime(0.016), 0.016f);
  // A long stall of 2.5 seconds counts as 0.1, and a negative time as zero.
  EXPECT_FLOAT_EQ(DesktopPlatform::ClampFrameTime(2.5), 0.1f);
  EXPECT_FLOAT_EQ(DesktopPlatform::ClampFrameTime(-1), 0.0f);
}

}  // namespace
}  // namespace regolith
