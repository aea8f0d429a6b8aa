// The inventory, loot and older panels at 16:9 (1280 x 720) and 4:3 (800 x 600): every button
// and slot a player taps is on the screen, whole, uncovered at its centre, and apart from the
// others, and the labels stay readable.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/ui_layout.h"
#include "inventory/older_inventory_ui.h"
#include "inventory/screens_fixture.h"

namespace regolith::screens {
namespace {

using game_home::WindowSize;

class ScreensLayoutTest : public game_home::AtWindowSize<ScreensTest> {
 protected:
  // Every widget the screen shows for tapping or dragging: the buttons (slots are buttons too)
  // and the older panel's slots.
  void CheckTappables(const char* screen) {
    SCOPED_TRACE(screen);
    std::vector<std::pair<std::string, Rect>> seen;
    for (Canvas* c : EventSystem::current()->canvases())
      UiLayout::Walk(*c, [&](SceneObject& o, const WidgetFrame& f) {
        auto* b = o.GetComponent<Button>();
        if ((b && b->isActiveAndEnabled()) || o.GetComponent<InventorySlot>())
          seen.emplace_back(ButtonFinder::PathOf(o), f.screen);
      });
    ASSERT_FALSE(seen.empty());
    const Vec2 screenSize = ScreenSize();
    for (size_t i = 0; i < seen.size(); ++i) {
      const auto& [path, r] = seen[i];
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.min.x + r.size.x <= screenSize.x &&
                  r.min.y + r.size.y <= screenSize.y)
          << path << " leaves the screen";
      EXPECT_GE(std::min(r.size.x, r.size.y), 40.0f) << path << " is too small to tap";
      SceneObject* hit = EventSystem::current()->Raycast(r.center());
      EXPECT_TRUE(hit && (ButtonFinder::PathOf(*hit) == path || ButtonFinder::PathOf(*hit).starts_with(path + "/")))
          << path << " is covered at its centre by " << (hit ? ButtonFinder::PathOf(*hit) : "nothing");
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const Rect& o = seen[j].second;
        const bool apart = r.min.x + r.size.x <= o.min.x || o.min.x + o.size.x <= r.min.x ||
                           r.min.y + r.size.y <= o.min.y || o.min.y + o.size.y <= r.min.y;
        EXPECT_TRUE(apart) << path << " overlaps " << seen[j].first;
      }
    }
    for (Canvas* c : EventSystem::current()->canvases())
      UiLayout::Walk(*c, [&](SceneObject& o, const WidgetFrame&) {
        if (auto* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
          EXPECT_GE(t->fontSize * c->scaleFactor(), 14.0f) << ButtonFinder::PathOf(o) << " is too small to read";
        }
      });
  }
};

TEST_P(ScreensLayoutTest, EveryButtonAndSlotIsOnTheScreenApartAndReadable) {
  Put(kPlayerInventory, 0, Metall(6));
  canvas().ShowInventory();
  Step();
  CheckTappables("inventory");
  Put(kEquipmentInventory, 6, Backpack());
  inv(kPlayerInventory).Init(kBackpackSlots);  // as the backpack's own move does
  Grid("PlayerSlots").activateBackpackSlots(true);
  manager().FireChanged();
  Step();
  CheckTappables("inventory with the backpack");
  canvas().ShowLoot();
  Step();
  CheckTappables("loot");
  canvas().ShowOldInventory();
  Step();
  CheckTappables("older inventory");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensLayoutTest,
                         ::testing::Values(WindowSize{"16:9", 1280, 720}, WindowSize{"4:3", 800, 600}));

}  // namespace
}  // namespace regolith::screens
