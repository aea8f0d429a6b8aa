// The slot widgets of the inventory screens in the real game scene: taps select a stack and
// switch the use, split and remove buttons; drags move a stack into an empty slot or pour it
// into a stack of its kind with room, only onto widgets whose kind takes it, and light only
// such targets while the stack is held over them.
#include <gtest/gtest.h>

#include "analytics/recording_clients.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/widget_group.h"
#include "inventory/screens_fixture.h"

namespace regolith::screens {
namespace {

// One stack and where it goes. The inventory numbers are written plainly in the tables below: 0 is
// the player's, 1 the equipment and 2 the loot, in step with the grids "PlayerSlots", "EquipSlots"
// and "LootSlots".
struct Placed {
  int inv;
  int slot;
  ItemPtr item;
};

class SlotWidgetsTest : public ScreensTest {
 protected:
  // The base sets the scene up before its canvas can be asked for a screen. The tests start on the
  // inventory screen, and those that need the loot switch to it themselves.
  void SetUp() override {
    ScreensTest::SetUp();
    canvas().ShowInventory();
    Step();
  }
  // Puts every stack in place before a single Step, so the widgets are looked at only once the
  // whole case is there. It clears nothing: slots filled earlier keep their items, which is why
  // the table tests call Empty first.
  void Fill(const std::vector<Placed>& items) {
    for (const Placed& p : items) Put(p.inv, p.slot, p.item);
    Step();
  }
  // Empties every slot and the selection, for the next case.
  void Empty() {
    // The canvas holds the selection apart from the items, so emptying the slots is not relied on
    // to drop it. A null selectedSlot means that nothing is selected.
    if (canvas().selectedSlot) canvas().selectedSlot->DeselectSlot();
    // A count of 0 empties a slot whatever it held, so no item has to be passed. Each inventory is
    // asked for its own slotCount because the sizes differ.
    for (int num : {kLootInventory, kPlayerInventory, kEquipmentInventory})
      for (int s = 0; s < inv(num).slotCount(); ++s) inv(num).UpdateCountOfItems(nullptr, s, 0);
    manager().FireChanged();
    Step();
  }
};

TEST_F(SlotWidgetsTest, TapsSelectAStackAndSwitchTheThreeButtons) {
  // `selected` speaks of the last widget tapped, and the three flags after it say which buttons
  // are live once all the taps are done.
  struct Case {
    const char* what;
    std::vector<Placed> items;
    std::vector<const char*> taps;
    bool selected;
    bool use, split, remove;
  };
  // Holds the same Metall 6 in every player slot. Slot 0 then matches the first case exactly, and
  // only the lack of an empty slot for the split part turns the split button off.
  std::vector<Placed> full;
  for (int s = 0; s < kPlayerSlots; ++s) full.push_back({kPlayerInventory, s, Metall(6)});
  const std::vector<Case> cases = {
      {"a stack", {{0, 0, Metall(6)}}, {"PlayerSlots/0"}, true, false, true, true},
      {"a usable stack", {{0, 0, Bots(2)}}, {"PlayerSlots/0"}, true, true, true, true},
      {"a single item: nothing to split", {{0, 0, Sword()}}, {"PlayerSlots/0"}, true, false, false, true},
      {"no empty player slot: no split", full, {"PlayerSlots/0"}, true, false, false, true},
      {"a loot stack", {{2, 0, Metall(3)}}, {"LootSlots/0"}, true, false, true, true},
      {"a second tap unselects", {{0, 0, Metall(6)}}, {"PlayerSlots/0", "PlayerSlots/0"}, false, false, false, false},
      {"an empty slot selects nothing", {{0, 0, Metall(6)}}, {"PlayerSlots/3"}, false, false, false, false},
      {"another tap moves the selection",
       {{0, 0, Sword()}, {0, 1, Bots(1)}},
       {"PlayerSlots/0", "PlayerSlots/1"},
       true,
       true,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so items or a selection left by the case before would change the
    // buttons seen here.
    Empty();
    // The first item decides which screen is shown, so a case needs at least one item: front() on
    // an empty list is undefined.
    if (c.items.front().inv == kLootInventory)
      canvas().ShowLoot();
    else
      canvas().ShowInventory();
    Fill(c.items);
    for (const char* tap : c.taps) Press(tap);
    InvSlot* last = Widget(c.taps.back());
    ASSERT_TRUE(last);
    // Compares with the widget itself and not just with null. When the selection moves from slot 0
    // to slot 1, a canvas still holding slot 0 would fail here.
    EXPECT_EQ(canvas().selectedSlot.get() == last, c.selected);
    EXPECT_EQ(last->highlighted(), c.selected);
    EXPECT_EQ(Live(canvas().useButton), c.use);
    EXPECT_EQ(Live(canvas().splitButton), c.split);
    EXPECT_EQ(Live(canvas().removeButton), c.remove);
  }
}

TEST_F(SlotWidgetsTest, DropsMoveIntoEmptySlotsOrPourIntoStacksOfTheirKind) {
  struct Case {
    const char* what;
    std::vector<Placed> items;
    const char* from;
    const char* to;
    bool lit;  // the target lights while the stack is held over it
    // The full contents expected after the drop, one text per slot, with "" for an empty one.
    std::vector<std::string> player, equipment;
  };
  const std::vector<std::string> noGear(kEquipmentSlots, "");
  // Starts from the empty equipment list and fills one slot, so a case names only the slot that
  // changes.
  auto gear = [&](int slot, std::string what) {
    std::vector<std::string> e = noGear;
    e[static_cast<size_t>(slot)] = std::move(what);
    return e;
  };
  // Pads the list with "" up to kPlayerSlots. The comparison with All covers the length too, so a
  // short list would fail even with the right items in front.
  auto player = [](std::vector<std::string> first) {
    first.resize(kPlayerSlots);
    return first;
  };
  // Where `lit` is false the drop must change nothing. The reverse does not hold: a stack held
  // over its own place lights it, yet stays where it was.
  const std::vector<Case> cases = {
      {"onto an empty slot",
       {{0, 0, Metall(6)}},
       "PlayerSlots/0",
       "PlayerSlots/4",
       true,
       player({"", "", "", "", "Metall 6"}),
       noGear},
      {"Metall 6 onto Metall 7/10: 10 and 3 left",
       {{0, 0, Metall(6)}, {0, 1, Metall(7)}},
       "PlayerSlots/0",
       "PlayerSlots/1",
       true,
       player({"Metall 3", "Metall 10"}),
       noGear},
      {"Metall 3 onto Metall 7/10: all of it",
       {{0, 0, Metall(3)}, {0, 1, Metall(7)}},
       "PlayerSlots/0",
       "PlayerSlots/1",
       true,
       player({"", "Metall 10"}),
       noGear},
      {"onto another kind: nothing",
       {{0, 0, Metall(6)}, {0, 1, Oil(3)}},
       "PlayerSlots/0",
       "PlayerSlots/1",
       false,
       player({"Metall 6", "Oil 3"}),
       noGear},
      {"onto a full stack: nothing",
       {{0, 0, Metall(6)}, {0, 1, Metall(10)}},
       "PlayerSlots/0",
       "PlayerSlots/1",
       false,
       player({"Metall 6", "Metall 10"}),
       noGear},
      {"back onto its own place: nothing",
       {{0, 2, Metall(6)}},
       "PlayerSlots/2",
       "PlayerSlots/2",
       true,
       player({"", "", "Metall 6"}),
       noGear},
      {"a sword onto the head widget: nothing",
       {{0, 0, Sword()}},
       "PlayerSlots/0",
       "EquipSlots/0",
       false,
       player({"Sword 1"}),
       noGear},
      {"a sword into the hand",
       {{0, 0, Sword()}},
       "PlayerSlots/0",
       "EquipSlots/1",
       true,
       player({}),
       gear(kWeaponSlot, "Sword 1")},
      {"a sword into the quick slot",
       {{0, 0, Sword()}},
       "PlayerSlots/0",
       "EquipSlots/5",
       true,
       player({}),
       gear(kFastSlot, "Sword 1")},
      {"a helmet onto the head",
       {{0, 3, Helmet()}},
       "PlayerSlots/3",
       "EquipSlots/0",
       true,
       player({}),
       gear(0, "Helmet 1")},
      {"Metall onto the body widget: nothing",
       {{0, 0, Metall(2)}},
       "PlayerSlots/0",
       "EquipSlots/2",
       false,
       player({"Metall 2"}),
       noGear},
      {"the sword out of the hand",
       {{1, kWeaponSlot, Sword()}},
       "EquipSlots/1",
       "PlayerSlots/6",
       true,
       player({"", "", "", "", "", "", "Sword 1"}),
       noGear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Empty();
    Fill(c.items);
    // Stops with the stack still held, because the light can only be judged before Release;
    // afterwards no slot may be highlighted.
    DragAndHold(c.from, c.to);
    InvSlot* target = nullptr;
    // The target's place holds the placeholder when the stack goes back onto its own place.
    for (Button* b : ButtonFinder::FindActive(c.to)) target = b->GetComponent<InvSlot>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->highlighted(), c.lit);
    Release();
    // Both inventories are compared whole, so a stack that was doubled, lost or put in a wrong
    // slot shows up as well.
    EXPECT_EQ(All(kPlayerInventory), c.player);
    EXPECT_EQ(All(kEquipmentInventory), c.equipment);
    // The dragged widget is back in its grid, takes hits again, and no placeholder is left.
    for (const char* grid : {"PlayerSlots", "EquipSlots"}) {
      Invs& g = Grid(grid);
      int shown = 0;
      // Counts the active children only. A placeholder left behind would make one more than the
      // grid has slots, and a dragged widget that did not come back would make one fewer.
      for (SceneObject* child : g.gameObject().children()) shown += child->activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, static_cast<int>(g.slots.size())) << grid;
      for (const Ref<InvSlot>& s : g.slots) {
        EXPECT_FALSE(s->isDragging);
        // Raycasts pass over a widget whose group does not block them, so without this the slot
        // could not be tapped or dragged again.
        EXPECT_TRUE(s->group->blocksRaycasts);
        EXPECT_FALSE(s->highlighted());
      }
    }
  }
}

TEST_F(SlotWidgetsTest, OnlyADragFromTheLootIntoThePlayersSlotsReportsItemAdd) {
  ScopedRecordingAnalytics analytics;
  canvas().ShowLoot();
  Fill({{2, 0, Metall(4)}, {2, 1, Oil(2)}});
  // Three drags, of which only this first one crosses from the loot to the player. The next moves
  // the same Metall within the player's slots, and the last moves Oil within the loot.
  Drag("LootSlots/0", "PlayerSlots/3");
  Drag("PlayerSlots/3", "PlayerSlots/5");
  Drag("LootSlots/1", "LootSlots/4");
  EXPECT_EQ(analytics->TrackedValues("itemAdd", "item"), std::vector<std::string>{"Metall"});
  // Shows that the two unreported drags did move their stacks, so the single itemAdd is not just
  // the result of drags that failed.
  EXPECT_EQ(At(kPlayerInventory, 5), "Metall 4");
  EXPECT_EQ(At(kLootInventory, 4), "Oil 2");
}

TEST_F(SlotWidgetsTest, TheCountShowsForStacksOnlyAndTheIconForEveryItem) {
  Fill({{0, 0, Metall(6)}, {0, 1, Sword()}});
  InvSlot* stack = Widget("PlayerSlots/0");
  InvSlot* single = Widget("PlayerSlots/1");
  InvSlot* empty = Widget("PlayerSlots/2");
  // Stops the test before the lines below follow a null widget.
  ASSERT_TRUE(stack && single && empty);
  EXPECT_TRUE(stack->countText->enabled());
  EXPECT_EQ(stack->countText->text, "6");
  // Sword is a single item, so its count text is switched off while its icon stays on. In the
  // empty slot both are off.
  EXPECT_FALSE(single->countText->enabled());
  EXPECT_TRUE(stack->icon->enabled());
  EXPECT_TRUE(single->icon->enabled());
  EXPECT_FALSE(empty->icon->enabled());
  EXPECT_FALSE(empty->countText->enabled());
}

}  // namespace
}  // namespace regolith::screens
