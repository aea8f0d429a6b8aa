// Keys, the primary pointer and the axes, as game code reads them through Input.
#include <gtest/gtest.h>

#include <string>

#include "core/input/input.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// A scene with nothing but the input system. Tests push device events, call Step to make them one
// frame's input, and then read through the static Input functions.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    input = &scene.AddSystem<InputSystem>();
    scene.Load();
  }
  void Step() { scene.Step(1.0f / 60); }
  void Push(const InputEvent& e) { input->Push(e); }

  Scene scene;
  // Owned by the scene and set in SetUp, so it is valid for the length of a test.
  InputSystem* input = nullptr;
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease) {
  Push(InputEvent::KeyDown(KeyCode::W));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::anyKeyDown());

  Push(InputEvent::KeyDown(KeyCode::W));  // key repeat from the backend
  // The key is already down, so the repeat makes no new edge and only the held state still reads
  // true.
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey("w"));  // names ignore case
  EXPECT_FALSE(Input::anyKeyDown());

  Push(InputEvent::KeyUp(KeyCode::W));
  Step();
  // The same key read by name, to show that the string overloads agree with the KeyCode ones.
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));

  // Down and up within one frame: both edges show, nothing stays held.
  Push(InputEvent::KeyDown(KeyCode::LeftShift));
  // The state is not just compared between frames: W-style before-and-after checks would see "up"
  // both times and lose this short press.
  Push(InputEvent::KeyUp(KeyCode::LeftShift));
  Step();
  EXPECT_TRUE(Input::GetKeyDown("LeftShift"));
  EXPECT_TRUE(Input::GetKeyUp("LeftShift"));
  EXPECT_FALSE(Input::GetKey("LeftShift"));
}

TEST_F(InputTest, UnknownKeyNamesReadAsUpAndAreLoggedOnce) {
  // The capture has to be in place before the first unknown name is read, because that read is the
  // one that logs.
  ScopedLogCapture log(StderrDuringCapture::Silence);
  EXPECT_FALSE(Input::GetKey("Jump"));
  EXPECT_FALSE(Input::GetKeyDown("Jump"));
  // The two reads go through different functions yet give one line, so the name is remembered
  // across them and a read in each frame cannot flood the log.
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown key \"Jump\""), 1);
  EXPECT_EQ(KeyFromName("F12"), KeyCode::F12);
  EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyName(KeyCode::Return), "Return");
}

TEST_F(InputTest, MovementAxesFollowLettersAndArrows) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  // Opposite keys cancel, as A and D give -1 + 1 = 0, whichever of letters or arrows they come
  // from. The two axes do not affect each other, so W with A gives a full 1 on both and no
  // diagonal scaling.
  const Case cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::Left}, -1, 0},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::Right, KeyCode::D}, 1, 0},  // two keys for one side stay at 1
      {{KeyCode::W, KeyCode::A}, -1, 1},
      {{KeyCode::Down}, 0, -1},
      {{KeyCode::Up, KeyCode::S}, 0, 0},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.held) Push(InputEvent::KeyDown(k));
    Step();
    // An exact comparison after a single frame: the axis jumps straight to its value, with no
    // ramp.
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    // Each case must start with nothing held. If D stayed down from the second case, Left in the
    // third would be cancelled and read 0 instead of -1.
    for (KeyCode k : c.held) Push(InputEvent::KeyUp(k));
    Step();
  }
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementAndWheel) {
  // Places the pointer in a frame of its own, so the movement below is measured from a known (100,
  // 100).
  Push(InputEvent::PointerMove({100, 100}));
  Step();
  // Moves within one frame add up: from (100, 100) to (130, 90) is 30 and -10 pixels, which at 0.1
  // a pixel gives 3 and -1. The wheel uses the same factor, so 2 reads as 0.2.
  Push(InputEvent::PointerMove({110, 95}));
  Push(InputEvent::PointerMove({130, 90}));
  Push(InputEvent::Wheel(2));
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // 30 px
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mousePosition(), Vec3(130, 90, 0));
  // A frame without events brings the axes back to 0, while the position stays.
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

  // A finger landing somewhere else is not a movement.
  Push(InputEvent::PointerDown({500, 500}, 0, true));
  Step();
  // Counted as a movement, the jump from x 130 to 500 would read as 37 and swing anything that
  // turns with the mouse.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::mousePosition(), Vec3(500, 500, 0));
}

TEST_F(InputTest, SecondFingerNeverTakesOverThePrimaryPointer) {
  // The arguments are the position, the finger's id and whether it is a touch. The first finger
  // down becomes the primary pointer, which reads as mouse button 0.
  Push(InputEvent::PointerDown({100, 100}, 1, true));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);

  // The second finger raises the touch count, but neither its press nor its move may show in
  // button 0 or in the mouse position.
  Push(InputEvent::PointerDown({800, 400}, 2, true));
  Push(InputEvent::PointerMove({820, 400}, 2, true));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 100, 0));

  Push(InputEvent::PointerUp({100, 100}, 1, true));
  Step();
  // The release belongs to the finger that pressed, so it shows even though another finger is
  // still on the screen.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // The finger still down moves and lifts without ever pressing the primary pointer.
  Push(InputEvent::PointerMove({900, 400}, 2, true));
  Push(InputEvent::PointerUp({900, 400}, 2, true));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The position stays where the primary finger left it, not where the other one lifted.
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 100, 0));
  EXPECT_EQ(Input::touchCount(), 0);

  // The right mouse button is its own button, not the primary pointer.
  Push(InputEvent::MouseButton(true, 1, {10, 10}));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Uses no fixture, because InputTest would add the system whose absence is tested. The static
// reads must then answer with false, 0 and a zero position.
TEST(InputWithoutSystem, ReadsAsNothingHeld) {
  Scene scene;
  scene.Load();
  scene.Step(1.0f / 60);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::mousePosition(), Vec3());
}

}  // namespace
}  // namespace regolith
