// The inventory and loot screens of the real game scene drawn in the window and read back: the
// slots show, a slot holding an item shows its icon and its count, an empty one shows neither.
// Runs only where a display is available (CI runs it under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "construction/save_home.h"
#include "content/item_catalogue.h"
#include "content/scenes.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/ui/button_finder.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "platform/desktop/desktop_platform.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

class InventoryScreensWindowTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is unset)";
    DesktopOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.audio = false;
    options.title = "Regolith test";
    options.keepFrames = true;
    platform = std::make_unique<DesktopPlatform>(options);
    if (!platform->ok()) GTEST_SKIP() << "the window did not open: " << platform->error();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    SaveHome::Forget();
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Desktop);
    scene->SetBuilder(BuildGameScene);
    scene->Load();
    Frames(3);
  }
  void TearDown() override {
    scene.reset();
    platform.reset();
    SaveHome::Forget();
    log.reset();
    TempDataFolder::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(platform->RunFrame(*scene, 1.0f / 60));
  }
  void Put(int inv, int slot, const char* name, int count) {
    ItemPtr item = MakeItem(name, count);
    InvManager::instance->GetInvent(inv)->UpdateCountOfItems(item.get(), slot, item->countInSlot);
    InvManager::instance->FireChanged();
  }
  // The mean brightness (0..255) of the middle half of a widget, as the last frame drew it, and
  // the share of its pixels that are near white (an icon's or a count's).
  struct Look {
    double brightness = 0;
    double white = 0;
  };
  Look LookAt(const std::string& path) {
    const ButtonLocation at = ButtonFinder::LocateWidget(path);
    EXPECT_TRUE(at.screenPoint) << path << ": " << at.note;
    if (!at.screenPoint) return {};
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(platform->ReadFrame(rgba, w, h));
    // Slots are 100 pixels at this size: the middle 50 x 50.
    Look look;
    int n = 0;
    for (int dy = -25; dy < 25; ++dy)
      for (int dx = -25; dx < 25; ++dx, ++n) {
        const int x = static_cast<int>(at.screenPoint->x) + dx;
        const int row = h - 1 - (static_cast<int>(at.screenPoint->y) + dy);
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        const double b = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        look.brightness += b;
        look.white += b > 200 ? 1 : 0;
      }
    look.brightness /= n;
    look.white /= n;
    return look;
  }

  std::unique_ptr<DesktopPlatform> platform;
  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<Scene> scene;
};

TEST_F(InventoryScreensWindowTest, SlotsShowTheirItemsIconsOnTheInventoryAndLootScreens) {
  ASSERT_TRUE(InvManager::instance && CanvasController::instance);
  Put(kPlayerInventory, 0, "Metall", 6);
  Put(kEquipmentInventory, kWeaponSlot, "Sword", 1);
  CanvasController::instance->ShowInventory();
  Frames(2);
  const Look stack = LookAt("PlayerSlots/0");
  const Look empty = LookAt("PlayerSlots/1");
  const Look sword = LookAt("EquipSlots/1");
  EXPECT_GT(stack.white, 0.05) << "the Metall icon shows";
  EXPECT_GT(sword.white, 0.05) << "the sword's icon shows";
  EXPECT_LT(empty.white, 0.01) << "an empty slot shows nothing";
  EXPECT_GT(empty.brightness, 20) << "but its square shows";

  Put(kLootInventory, 2, "Crystall", 3);
  CanvasController::instance->ShowLoot();
  Frames(2);
  EXPECT_GT(LookAt("LootSlots/2").white, 0.05) << "the loot's icon shows";
  EXPECT_LT(LookAt("LootSlots/0").white, 0.01);
  EXPECT_GT(LookAt("PlayerSlots/0").white, 0.05) << "the player's grid shows beside the loot";
  EXPECT_GT(LookAt("TakeAll").brightness, empty.brightness) << "take all is lit while there is loot";
}

}  // namespace
}  // namespace regolith
