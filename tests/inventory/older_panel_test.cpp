// The older single inventory's panel in the real game scene: reached from the inventory screen,
// it shows the older inventory's list in its sixteen widgets; a drag logs what it was dropped on
// and moves nothing; the older equipment panel links one widget per slot kind and shows what the
// older wearing path wears.
#include <gtest/gtest.h>

#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "inventory/older_inventory_ui.h"
#include "inventory/screens_fixture.h"
#include "items/equipment_manager.h"
#include "items/inventory.h"

namespace regolith::screens {
namespace {

class OlderPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    canvas().ShowInventory();
    Step();
    Press("OldInventory");
  }
  InventorySlot* Older(const std::string& path) {
    const ButtonLocation at = ButtonFinder::LocateWidget(path);
    if (!at.screenPoint) return nullptr;
    SceneObject* hit = scene->GetSystem<EventSystem>()->Raycast(*at.screenPoint);
    return hit ? hit->GetComponentInParent<InventorySlot>() : nullptr;
  }
};

TEST_F(OlderPanelTest, ShowsTheListAndADragMovesNothing) {
  ASSERT_TRUE(canvas().oldInventoryUI->activeInHierarchy());
  EXPECT_FALSE(canvas().inventoryUI->activeInHierarchy());
  ASSERT_TRUE(Inventory::instance);
  const ItemPtr helmet = Helmet();
  const ItemPtr sword = Sword();
  ASSERT_TRUE(Inventory::instance->Add(helmet));
  ASSERT_TRUE(Inventory::instance->Add(sword));
  Step();
  InventorySlot* first = Older("OldSlots/0");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->item, helmet) << "the very instance, not a copy";
  EXPECT_TRUE(first->icon->enabled());
  EXPECT_TRUE(Older("OldSlots/2")->isEmpty);

  Drag("OldSlots/1", "OldSlots/5");
  EXPECT_TRUE((*log)->Contains("Drop"));
  EXPECT_TRUE((*log)->Contains("cch 1 5"));
  EXPECT_EQ(Inventory::instance->items[1], sword) << "the list is unchanged";
  EXPECT_EQ(Older("OldSlots/1")->item, sword) << "the refresh fills the copy left in the widget's place";

  Press("OldInventoryClose");
  EXPECT_TRUE(canvas().inventoryUI->activeInHierarchy());
  EXPECT_FALSE(canvas().oldInventoryUI->activeInHierarchy());
}

TEST_F(OlderPanelTest, TheOlderEquipmentPanelShowsWhatTheOlderPathWears) {
  for (const char* kind : {"Head", "Body", "Legs", "Foot", "Weap", "Slot", "Back"})
    EXPECT_TRUE((*log)->Contains(std::string("add link ") + kind)) << kind;
  ASSERT_TRUE(EquipmentManager::instance);
  auto helmet = std::static_pointer_cast<Equipment>(Helmet());
  ASSERT_TRUE(EquipmentManager::instance->Equip(helmet));
  Step();
  EXPECT_TRUE((*log)->Contains("Update !!! 8  //  "));
  EXPECT_TRUE((*log)->Contains(" present Head"));
  EXPECT_EQ(Older("OldEquipSlots/0")->item, helmet);
}

}  // namespace
}  // namespace regolith::screens
