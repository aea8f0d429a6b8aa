// Holding the game's input while a menu owns it: the game's reads (Input) are quiet, the menu's
// own key and the devices' state still read, and the release lets through what is held then
// but no press made during the hold.
#include <gtest/gtest.h>

#include "core/input/input.h"
#include "core/input/input_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

class GameInputHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    input = &scene.AddSystem<InputSystem>();
    scene.Load();
  }
  void Step() { scene.Step(1.0f / 60); }
  void Push(const InputEvent& e) { input->Push(e); }

  // Whether the game reads anything at all of a key.
  static bool GameReads(KeyCode k) { return Input::GetKey(k) || Input::GetKeyDown(k) || Input::GetKeyUp(k); }

  Scene scene;
  InputSystem* input = nullptr;
};

TEST_F(GameInputHoldTest, WhileHeldTheGameReadsNothingButTheMenuKeyAndTheDevicesDo) {
  Push(InputEvent::KeyDown(KeyCode::W));  // held from before the hold
  Push(InputEvent::PointerMove({300, 200}));
  Step();
  ASSERT_TRUE(Input::GetKey(KeyCode::W));

  input->HoldGameInput();  // at once: what reads later this frame sees nothing
  EXPECT_FALSE(GameReads(KeyCode::W));
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);

  Push(InputEvent::KeyDown(KeyCode::Space));
  Push(InputEvent::KeyDown(KeyCode::Escape));
  Push(InputEvent::MouseButton(true, 1, {300, 200}));
  Push(InputEvent::PointerMove({340, 220}));
  Push(InputEvent::Wheel(2));
  Push(InputEvent::Joystick({0, 1}));
  Step();
  for (KeyCode k : {KeyCode::W, KeyCode::Space, KeyCode::Escape}) EXPECT_FALSE(GameReads(k)) << KeyName(k);
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
    EXPECT_EQ(Input::GetAxis(axis), 0) << axis;
  EXPECT_FALSE(input->gameState().joystickOverride().has_value());
  EXPECT_EQ(Input::mousePosition().x, 340);  // where the pointer is is not an action

  // The menu's own key, and the devices as the interface reads them.
  EXPECT_TRUE(Input::GetMenuKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input->state().key(KeyCode::Space));
  EXPECT_TRUE(input->state().joystickOverride().has_value());
  Step();
  EXPECT_FALSE(Input::GetMenuKeyDown(KeyCode::Escape));  // an edge, as any key's
}

TEST_F(GameInputHoldTest, AReleaseLetsThroughWhatIsHeldButNoPressMadeDuringTheHold) {
  Push(InputEvent::KeyDown(KeyCode::Space));  // held before the hold, let go during it
  Push(InputEvent::MouseButton(true, 1, {10, 10}));
  Step();
  input->HoldGameInput();
  Push(InputEvent::KeyUp(KeyCode::Space));
  Push(InputEvent::MouseButton(false, 1, {10, 10}));
  Push(InputEvent::KeyDown(KeyCode::W));  // pressed during the hold, still held after it
  Push(InputEvent::KeyDown(KeyCode::P));  // pressed and let go during the hold
  Step();
  Push(InputEvent::KeyUp(KeyCode::P));
  Step();

  input->ReleaseGameInput();  // from the next frame: the rest of this one stays quiet
  EXPECT_FALSE(GameReads(KeyCode::W));

  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));  // ends what its press started
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_FALSE(GameReads(KeyCode::P));
  EXPECT_FALSE(Input::anyKeyDown());

  Step();  // the releases show once
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));

  Push(InputEvent::KeyDown(KeyCode::P));  // after the hold, keys act again
  Push(InputEvent::KeyUp(KeyCode::W));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(GameInputHoldTest, HoldingAgainInTheFrameOfAReleaseKeepsHoldingAndResetEndsAHold) {
  Push(InputEvent::KeyDown(KeyCode::Space));
  Step();
  input->HoldGameInput();
  Push(InputEvent::KeyUp(KeyCode::Space));
  Step();
  input->ReleaseGameInput();
  input->HoldGameInput();  // resumed and paused again in one frame
  Push(InputEvent::KeyDown(KeyCode::P));
  Step();
  EXPECT_TRUE(input->gameInputHeld());
  EXPECT_FALSE(GameReads(KeyCode::P));
  input->ReleaseGameInput();
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));  // still what the game saw before the first hold

  input->HoldGameInput();
  input->Reset();  // a new run
  EXPECT_FALSE(input->gameInputHeld());
  Push(InputEvent::KeyDown(KeyCode::P));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
}

}  // namespace
}  // namespace regolith
