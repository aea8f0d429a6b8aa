// The pause menu in the real game scene, headless: what may keep the player's things hears each
// pause and the game's end once, never a reload after a death; Escape belongs to the screen that
// shows (it closes the inventory without pausing), and the keys of the screens under the menu do
// nothing while it shows.
#include <gtest/gtest.h>

#include "core/input/input_system.h"
#include "core/scene/application.h"
#include "core/scene/time.h"
#include "inventory/canvas_controller.h"
#include "inventory/pause_menu.h"
#include "inventory/screens_fixture.h"

namespace regolith::screens {
namespace {

int heard = 0;
void Heard() { ++heard; }

class PauseMenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    heard = 0;
    Listen();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    Application::Reset();
  }
  void Listen() { PauseMenu::instance->onPauseOrLeave.Add(&Heard); }
  PauseMenu& menu() { return *PauseMenu::instance; }
  void Key(KeyCode key) {
    scene->GetSystem<InputSystem>()->Push(InputEvent::KeyDown(key));
    Step();
    scene->GetSystem<InputSystem>()->Push(InputEvent::KeyUp(key));
    Step();
  }
};

TEST_F(PauseMenuTest, EachPauseAndTheGamesEndAreHeardOnceAndAReloadIsNot) {
  menu().Pause();
  menu().Pause();  // already paused
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Time::timeScale(), 0);
  menu().Resume();
  EXPECT_EQ(Time::timeScale(), 1);
  menu().Pause();
  EXPECT_EQ(heard, 2);

  // The player's death reloads the scene: not leaving the game, and the new scene's clock runs.
  scene->RequestReload();
  Step();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(PauseMenu::instance);
  EXPECT_FALSE(menu().paused());

  Listen();
  menu().Quit();
  EXPECT_EQ(heard, 3);
  EXPECT_TRUE(Application::quitRequested());
  scene.reset();  // the run's end after Quit: heard already
  EXPECT_EQ(heard, 3);
}

TEST_F(PauseMenuTest, TheRunEndingWithoutQuitIsHeardAsLeaving) {
  scene.reset();
  EXPECT_EQ(heard, 1);
}

TEST_F(PauseMenuTest, EscapeClosesTheInventoryWithoutPausingAndTheInventoryKeysWaitWhilePaused) {
  canvas().ShowInventory();
  Step();
  Key(KeyCode::Escape);
  EXPECT_FALSE(canvas().inventoryUI->activeSelf());
  EXPECT_FALSE(menu().paused());

  Key(KeyCode::Escape);
  EXPECT_TRUE(menu().paused());
  Key(KeyCode::Tab);
  EXPECT_FALSE(canvas().inventoryUI->activeSelf()) << "the inventory opened under the pause menu";
  Key(KeyCode::Escape);
  EXPECT_FALSE(menu().paused());
  Key(KeyCode::Tab);
  EXPECT_TRUE(canvas().inventoryUI->activeSelf());
}

}  // namespace
}  // namespace regolith::screens
