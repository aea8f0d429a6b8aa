// Going from the start scene to the game, as the program does: the game starts from its own
// scene state (render environment, value tweens, cameras), never from what the start left.
#include <gtest/gtest.h>

#include <utility>

#include "app/engine_setup.h"
#include "construction/o_tween.h"
#include "content/scenes.h"
#include "core/render/camera.h"
#include "core/render/render_settings.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

class SceneChangeTest : public TempDataFolder {};

TEST_F(SceneChangeTest, TheGameKeepsNothingOfTheStartScene) {
  Time::Reset();
  Screen::SetSize(1280, 720);
  Scene scene;
  scene.MakeActive();
  InstallEngineSystems(scene, Backend::Headless);
  scene.SetBuilder(BuildStartScene);
  scene.Load();
  for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);
  ASSERT_EQ(scene.name, "start");
  const Camera* startCamera = Camera::main(scene);
  ASSERT_NE(startCamera, nullptr);

  // What the start scene could leave behind: a look of its own, a tween still running.
  RenderSettings& startLook = RenderSettings::Of(scene);
  EXPECT_FLOAT_EQ(startLook.fogDensity, 0.012f);
  startLook.ambientColor = Color(1, 0, 0, 1);
  startLook.skyBottomColor = Color(0, 0, 1, 1);
  OTween::ValueTo(*scene.CreateObject("Leftover"), 0, 0.0f, 1.0f, 60.0f, 0, "", "", "");
  ASSERT_EQ(OTween::Unfinished(scene).size(), 1u);

  LoadScene("game");
  scene.Step(1.0f / 60);
  ASSERT_EQ(scene.name, "game");
  const RenderSettings& look = RenderSettings::Of(std::as_const(scene));
  const RenderSettings defaults;
  EXPECT_EQ(look.ambientColor, defaults.ambientColor) << "the game sets no ambient colour: the default";
  EXPECT_EQ(look.skyBottomColor, defaults.skyBottomColor);
  EXPECT_TRUE(look.fog);
  EXPECT_FLOAT_EQ(look.fogDensity, 0.006f);
  EXPECT_TRUE(OTween::Unfinished(scene).empty());
  const Camera* gameCamera = Camera::main(scene);
  ASSERT_NE(gameCamera, nullptr);
  EXPECT_TRUE(gameCamera->gameObject().CompareTag("MainCamera"));
}

}  // namespace
}  // namespace regolith
