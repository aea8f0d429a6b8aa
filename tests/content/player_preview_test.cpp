// The inventory's player preview in the real game scene, headless: what BuildPlayerPreview puts
// on the stage and into the panel, the turntable, and the stage sleeping while the panel is
// hidden. (What it looks like in the window: tests/desktop/player_preview_window_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>

#include "content/astronaut.h"
#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "content/player_preview.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "items/inv_manager.h"
#include "player/render_player_rotator.h"

namespace regolith {
namespace {

class PlayerPreviewTest : public game_home::GameHomeTest {
 protected:
  // A panel of 500 x 700 reference pixels on the game's canvas, as the inventory screen has one.
  SceneObject& Panel() {
    SceneObject* panel = scene->CreateObject("PreviewPanel", scene->Find("Canvas"));
    auto* rt = panel->AddComponent<RectTransform>();
    rt->sizeDelta = Vec2(500, 700);
    return *panel;
  }
  // Every object below `root` (itself included).
  template <class Fn>
  static void ForSubtree(SceneObject& root, const Fn& fn) {
    fn(root);
    for (SceneObject* c : root.children()) ForSubtree(*c, fn);
  }
};

TEST_F(PlayerPreviewTest, TheStageIsTheModelItsLightAndACameraDrawingItAloneIntoThePanel) {
  SceneObject& panel = Panel();
  const PlayerPreview preview = BuildPlayerPreview(*scene, panel);
  Step();
  ASSERT_TRUE(preview.stage && preview.model && preview.rotator && preview.camera && preview.image);

  // Far from the play area, every object of it on the preview's layer; the copy is the
  // astronaut's model, and neither fades nor throws shadows.
  EXPECT_GT(Vec3::Distance(preview.stage->position(), player->position()), 1000.0f);
  int renderers = 0;
  ForSubtree(*preview.stage, [&](SceneObject& o) {
    EXPECT_EQ(o.layer, kPlayerPreviewLayer) << o.name;
    for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
      ++renderers;
      EXPECT_FALSE(r->fadeWhenObstructing || r->shadowCasting) << o.name;
    }
  });
  // Hidden parts (the pick in the hand) count too; the weapons the game hangs in the player's
  // hand are the player's, not the model's.
  const auto all = player->FindChild("Model")->GetComponentsInChildren<MeshRenderer>(true).size();
  const auto held = player->FindChild(astronaut_parts::kGun)->GetComponentsInChildren<MeshRenderer>(true).size();
  EXPECT_EQ(held, 3u);
  EXPECT_EQ(renderers, static_cast<int>(all - held));
  ASSERT_NE(preview.stage->GetComponentInChildren<Light>(), nullptr) << "a light of its own";

  // Its camera draws that layer alone into a texture of the panel's size on the screen (500 x
  // 700 reference pixels at the 2/3 scale of 1280 x 720), which the image filling the panel
  // shows; the game's camera stays the main one and leaves the layer out.
  ASSERT_TRUE(preview.camera->targetTexture());
  EXPECT_EQ(preview.camera->cullingMask, LayerMask::Of(kPlayerPreviewLayer));
  EXPECT_EQ(preview.camera->targetTexture()->width(), 333);
  EXPECT_EQ(preview.camera->targetTexture()->height(), 467);
  EXPECT_EQ(preview.image->texture, preview.camera->targetTexture());
  EXPECT_EQ(preview.image->gameObject().parent(), &panel);
  EXPECT_FALSE(preview.image->raycastTarget) << "taps go through to the panel";
  Camera* main = Camera::main(*scene);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name, "Main Camera");
  EXPECT_FALSE(main->cullingMask.Contains(kPlayerPreviewLayer));
  // The model is in the camera's view.
  const Vec3 seen = preview.camera->WorldToViewportPoint(preview.model->position() + Vec3(0, 1, 0));
  EXPECT_NEAR(seen.x, 0.5f, 0.05f);
  EXPECT_NEAR(seen.y, 0.5f, 0.1f);
  EXPECT_GT(seen.z, preview.camera->nearClip);
}

TEST_F(PlayerPreviewTest, TheTextureFollowsThePanelsSizeOnTheScreen) {
  const PlayerPreview preview = BuildPlayerPreview(*scene, Panel());
  Step();
  const RenderTexturePtr small = preview.image->texture;
  ASSERT_TRUE(small);
  Step(3);
  EXPECT_EQ(preview.image->texture, small) << "kept while the screen keeps its size";

  Screen::SetSize(1920, 1080);
  Step();
  ASSERT_TRUE(preview.image->texture);
  EXPECT_EQ(preview.image->texture->width(), 500) << "one texel a reference pixel at the reference size";
  EXPECT_EQ(preview.image->texture->height(), 700);
  EXPECT_NE(preview.image->texture->handle(), small->handle());
  EXPECT_EQ(preview.camera->targetTexture(), preview.image->texture);
}

TEST_F(PlayerPreviewTest, TheModelTurnsItsSpeedEveryFrameAboutTheVerticalAxis) {
  const PlayerPreview preview = BuildPlayerPreview(*scene, Panel());
  preview.rotator->speed = 2;
  EXPECT_EQ(preview.rotator->currentRotation, 0.0f);
  Step(50);  // 100 degrees
  EXPECT_FLOAT_EQ(preview.rotator->currentRotation, 100.0f);
  const Vec3 facing = preview.model->forward();
  EXPECT_NEAR(facing.y, 0, 1e-5f);
  EXPECT_NEAR(facing.x, std::sin(100.0f * Mathf::Deg2Rad), 1e-4f);
  EXPECT_NEAR(facing.z, std::cos(100.0f * Mathf::Deg2Rad), 1e-4f);
  // Per frame, whatever the frame's length (the spin follows the frame rate).
  scene->Step(0.5f);
  EXPECT_FLOAT_EQ(preview.rotator->currentRotation, 102.0f);
}

TEST_F(PlayerPreviewTest, TheStageSleepsWhileThePanelIsHidden) {
  SceneObject& panel = Panel();
  panel.SetActive(false);
  const PlayerPreview preview = BuildPlayerPreview(*scene, panel);
  const auto* world = scene->GetSystem<RenderWorld>();
  const size_t renderersWithoutIt = world->renderers().size();
  Step(10);
  EXPECT_FALSE(preview.stage->activeInHierarchy());
  EXPECT_EQ(preview.rotator->currentRotation, 0.0f) << "a closed inventory turns nothing";
  EXPECT_EQ(world->renderers().size(), renderersWithoutIt);

  panel.SetActive(true);
  Step(10);
  EXPECT_TRUE(preview.stage->activeInHierarchy());
  EXPECT_GT(preview.rotator->currentRotation, 0.0f);
  EXPECT_GT(world->renderers().size(), renderersWithoutIt);
  const float turned = preview.rotator->currentRotation;
  panel.SetActive(false);
  Step(10);
  EXPECT_FALSE(preview.stage->activeInHierarchy());
  EXPECT_EQ(preview.rotator->currentRotation, turned) << "it goes on from where it stopped next time";
  EXPECT_EQ(world->renderers().size(), renderersWithoutIt);
}

TEST_F(PlayerPreviewTest, TheCopyWearsWhatThePlayerWearsOnThePreviewsLayer) {
  const PlayerPreview preview = BuildPlayerPreview(*scene, Panel());
  Step();
  InvManager& manager = *InvManager::instance;
  manager.GetInvent(kEquipmentInventory)->items[0] = MakeItem(item_names::kHelmet);
  manager.FireChanged();
  Step();
  SceneObject* head = preview.model->FindChild(astronaut_parts::kHead);
  ASSERT_NE(head, nullptr);
  SceneObject* worn = head->FindChild("Worn " + std::string(item_names::kHelmet));
  ASSERT_NE(worn, nullptr) << "the helmet on the copy's head";
  EXPECT_EQ(worn->layer, kPlayerPreviewLayer);
}

}  // namespace
}  // namespace regolith
