// The inventory manager: its first frame, picking up, taking all from the loot view, spending,
// the equipment getters, opening containers, and the backpack that never loses what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/recording_clients.h"
#include "items/inv_manager.h"
#include "items_fixture.h"

namespace regolith {
namespace {

using namespace items_test;

// Adds nothing to ManagerScene; it only gives the plain tests a suite name of their own.
class InvManagerTest : public ManagerScene {};

TEST_F(InvManagerTest, FirstFrameMakesTheThreeInventoriesBindsTheGridsAndTellsThem) {
  // Ends the test at once if an inventory is missing, since the lines below reach into all three.
  ASSERT_EQ(manager->invents.size(), 3u);
  EXPECT_EQ(player().slotCount(), 8);
  EXPECT_EQ(equipment().slotCount(), 7);
  EXPECT_EQ(loot().slotCount(), 8);
  // The player's inventory has to be of the kind that can take a backpack, which its slot count
  // alone would not show.
  EXPECT_NE(dynamic_cast<InvBackpack*>(&player()), nullptr);
  EXPECT_EQ(player().gameObject().parent(), &manager->gameObject());
  EXPECT_EQ(player().manager.get(), manager);
  // The whole list of calls is compared, so a grid bound twice or to a second number fails too.
  // The number is the inventory's index: 0 player, 1 equipment, 2 loot.
  EXPECT_EQ(playerGrid.calls, std::vector<std::string>{"SetNum 0"});
  EXPECT_EQ(equipGrid.calls, std::vector<std::string>{"SetNum 1"});
  EXPECT_EQ(lootGrid.calls, std::vector<std::string>{"SetNum 2"});
  EXPECT_EQ(changes(), 1);
  // With three inventories the numbers end at 2, and the next one gives null.
  EXPECT_EQ(manager->GetInvent(3), nullptr);
}

// One pickup and what it must leave behind. The test writes only the slots listed here, and
// `after` is compared with just the start of the description, so "-" checks the first slot alone.
struct PickUpCase {
  const char* name;
  std::vector<ItemPtr> slots;  // the whole player inventory; nullptr: fill the rest with other items
  ItemPtr item;
  int numInv;
  bool stored;
  int unitsLeft;
  bool told;  // the change notification fired
  const char* after;
  // GoogleTest finds this by its name and prints the case's name in its messages instead of the
  // raw bytes of the struct.
  friend void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }
};

// Takes WithParamInterface because ManagerScene is already the fixture; TestWithParam would bring
// in a second test base.
class AddToInventoryTest : public ManagerScene, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(AddToInventoryTest, StoresWhatFitsAndSaysWhetherEveryUnitDid) {
  const PickUpCase& c = GetParam();
  // Works on clones because pouring changes counts, and the items of a case are shared pointers
  // that other cases may hold too, as with kFull7.
  for (size_t i = 0; i < c.slots.size(); ++i) player().items[i] = c.slots[i] ? c.slots[i]->Clone() : nullptr;
  // The first frame has already sent a notification, so the count starts again from here.
  changes() = 0;
  // Starts at a value no case expects, so AddToInventory has to write the units left every time,
  // even when that is 0.
  int left = -1;
  EXPECT_EQ(manager->AddToInventory(c.item.get(), c.numInv, &left), c.stored);
  EXPECT_EQ(left, c.unitsLeft);
  // A pickup that fits only in part returns false and still notifies, because some stacks did
  // change.
  EXPECT_EQ(changes() > 0, c.told);
  EXPECT_EQ(Describe(player().items).substr(0, std::string(c.after).size()), c.after);
}

// Seven single items for eight slots, so slot 7 is the only empty one.
const std::vector<ItemPtr> kFull7 = {Single("A"), Single("B"), Single("C"), Single("D"),
                                     Single("E"), Single("F"), Single("G")};
// Fills up with single items that nothing can be poured into, so that no slot is empty and only
// the stacks given in `first` may have room.
std::vector<ItemPtr> With(std::vector<ItemPtr> first, size_t fillTo = 8) {
  while (first.size() < fillTo) first.push_back(Single("X"));
  return first;
}

// In the sixth case 7 units meet stacks of 4 and 8: the first takes 6 and the other takes 1,
// giving 10 and 9. In the last case 7 units meet 9 and 8: they take 1 and 2, so 4 units are left,
// and the result is false although the stacks grew.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddToInventoryTest,
    ::testing::Values(
        PickUpCase{"only the player inventory takes pickups", {}, Single("Sword"), 1, false, 1, false, "-"},
        PickUpCase{"nothing to pick up", {}, nullptr, 0, false, 0, false, "-"},
        PickUpCase{"a single item into the last empty slot", kFull7, Single("Sword"), 0, true, 0, true,
                   "A 1/1, B 1/1, C 1/1, D 1/1, E 1/1, F 1/1, G 1/1, Sword 1/1"},
        PickUpCase{"no empty slot for an item that does not stack", With({}), Single("Sword"), 0, false, 1, false,
                   "X 1/1"},
        PickUpCase{"no empty slot and no stack of the type with room", With({Metall(10), Oil(2)}), Metall(3), 0, false,
                   3, false, "Metall 10/10, Oil 2/10"},
        PickUpCase{"no empty slot, and the stacks take every unit", With({Metall(4), Oil(2), Metall(8)}), Metall(7), 0,
                   true, 0, true, "Metall 10/10, Oil 2/10, Metall 9/10"},
        PickUpCase{"no empty slot, and the stacks take only some units", With({Metall(9), Metall(8)}), Metall(7), 0,
                   false, 4, true, "Metall 10/10, Metall 10/10"}));

// Metall 6 meets Metall 7/10: 3 units fill that stack, and the other 3 take slot 1, the only empty
// one. That leaves no place for the sword, which comes after it in the loot.
TEST_F(InvManagerTest, GetAllLootPoursIntoStacksThenEmptySlotsAndReportsEveryItem) {
  ScopedRecordingAnalytics analytics;
  const auto sword = Gear("Sword", EquipmentSlot::Weap, WeaponAttackType::Sword);
  loot().items[0] = Metall(6);
  loot().items[1] = sword;
  player().items[0] = Metall(7);
  player().items[1] = nullptr;
  for (size_t i = 2; i < 8; ++i) player().items[i] = Single("Other");
  changes() = 0;

  manager->GetAllLoot();

  // 27 characters cover exactly the first two slots with their separators; the rest holds only the
  // fillers.
  EXPECT_EQ(Describe(player().items).substr(0, 27), "Metall 10/10, Metall 3/10, ");
  EXPECT_EQ(loot().items[0], nullptr);
  EXPECT_EQ(loot().items[1], sword) << "no room: the sword stays in the loot view";
  EXPECT_EQ(analytics->TrackedValues("itemAdd", "item"), (std::vector<std::string>{"Metall", "Sword"}));
  // The whole sweep sends one notification, not one for each item or stack.
  EXPECT_EQ(changes(), 1);
}

TEST_F(InvManagerTest, IsLootEmptyIsTrueWhenThereIsLootToTake) {
  EXPECT_FALSE(manager->IsLootEmpty());
  // Uses a slot in the middle, so an answer taken from the first slot alone would fail.
  loot().items[5] = Single("Sword");
  EXPECT_TRUE(manager->IsLootEmpty());
}

TEST_F(InvManagerTest, TheLastContainerOpenedIsTheLootView) {
  int opened = 0;
  // The event calls a member function on an object, so the count needs a small type to live in.
  struct Counter {
    int* n;
    void Count() { ++*n; }
  } counter{&opened};
  manager->OnLootOpened.Add(&counter, &Counter::Count);
  auto* a = scene.CreateObject("CrateA")->AddComponent<Invent>();
  auto* b = scene.CreateObject("CrateB")->AddComponent<Invent>();
  // A new Invent has no slots, so Init comes before Add, which would otherwise find no place.
  a->Init(8);
  b->Init(8);
  a->Add(Single("FromA"));
  b->Add(Single("FromB"));
  manager->OpenLoot(*a);
  // Opens the second crate without closing the first; from here on the loot number stands for
  // CrateB.
  manager->OpenLoot(*b);
  changes() = 0;
  manager->GetAllLoot();
  EXPECT_EQ(opened, 2);
  // The crate itself is emptied, so the loot view works on the container's own slots and not on a
  // copy of them.
  EXPECT_EQ(Describe(b->items), "-, -, -, -, -, -, -, -");
  EXPECT_EQ(a->items[0]->name, "FromA");
  EXPECT_EQ(player().items[0]->name, "FromB");
}

struct SpendCase {
  std::vector<ItemPtr> slots;
  int count;
  const char* after;
};

// Each case fills the first player slots with clones and spends Metall only, so the Oil between
// the stacks must come through unchanged.
class SpendItemsTest : public ManagerScene, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendItemsTest, DrainsTheSmallestStacksFirstOrSpendsNothing) {
  for (size_t i = 0; i < GetParam().slots.size(); ++i) player().items[i] = GetParam().slots[i]->Clone();
  manager->spendItems(ItemType::Metall, GetParam().count);
  EXPECT_EQ(Describe(player().items).substr(0, std::string(GetParam().after).size()), GetParam().after);
}

// Spending 5 from stacks of 3 and 10 empties the 3 and takes 2 from the 10, leaving 8. Stacks of 1
// and 3 hold only 4, so nothing is taken. Of two equal stacks the earlier one drains first: 4 from
// slot 0, then 1 from slot 2, leaving 3.
INSTANTIATE_TEST_SUITE_P(Cases, SpendItemsTest,
                         ::testing::Values(SpendCase{{Metall(3), Metall(10)}, 5, "-, Metall 8/10, -"},
                                           SpendCase{
                                               {Metall(1), Oil(5), Metall(3)}, 5, "Metall 1/10, Oil 5/10, Metall 3/10"},
                                           SpendCase{{Metall(4), Oil(5), Metall(4)}, 5, "-, Oil 5/10, Metall 3/10"},
                                           SpendCase{{Metall(2), Metall(2)}, 4, "-, -"}));

TEST_F(InvManagerTest, WeaponGettersReadTheWeaponAndTheQuickSlotOnly) {
  const auto pistol = Gear("Pistol", EquipmentSlot::Weap, WeaponAttackType::Pistol);
  const auto sword = Gear("Sword", EquipmentSlot::Weap, WeaponAttackType::Sword);
  equipment().items[3] = pistol;
  EXPECT_EQ(manager->GetCurrentWeapon(), nullptr) << "a weapon elsewhere is not in hand";
  EXPECT_EQ(manager->GetFastSlotItem(), nullptr);
  // An item that is not Equipment gives null even in the weapon slot, so callers get either a real
  // piece of equipment or nothing.
  equipment().items[kWeaponSlot] = Single("NotEquipment");
  EXPECT_EQ(manager->GetCurrentWeapon(), nullptr);
  equipment().items[kWeaponSlot] = pistol;
  equipment().items[kFastSlot] = sword;
  EXPECT_EQ(manager->GetCurrentWeapon(), pistol.get());
  EXPECT_EQ(manager->GetFastSlotItem(), sword.get());
}

TEST_F(InvManagerTest, ThePickMustBeInThePlayerInventory) {
  // The equipment holds one first, to show that a pick there does not count.
  equipment().items[0] = Single("Picker");
  EXPECT_FALSE(manager->HasPickInBackpack());
  player().items[6] = Single("Picker");
  EXPECT_TRUE(manager->HasPickInBackpack());
}

// The backpack: where it goes, what the player inventory holds in its slots 8-11, and what the
// move does. Equipment slot 6 is where the backpack is worn.
class BackpackTest : public ManagerScene {
 protected:
  static constexpr int kBackSlot = 6;
  // Puts the backpack on through SwitchItems instead of writing it into the slot, because it is
  // the move that adds the four slots. The arguments are source slot, target slot, source
  // inventory, target inventory, and the call goes to the source.
  void SetUp() override {
    ManagerScene::SetUp();
    manager->OnMoveRefused.Add(this, &BackpackTest::Refused);
    player().items[0] = backpack;
    player().SwitchItems(0, kBackSlot, kPlayerInventory, kEquipmentInventory);
  }
  void Refused(std::string why) { refusals.push_back(why); }
  // Fills the first `firstEight` slots from the front and slots 8.. with `extra` items.
  void Hold(int firstEight, int extra) {
    // Writes all twelve slots and so clears what an earlier call left. It needs the backpack to be
    // on: with eight slots the second loop would index past the end.
    for (int i = 0; i < 8; ++i) player().items[static_cast<size_t>(i)] = i < firstEight ? Single("Keep") : nullptr;
    for (int i = 0; i < 4; ++i) player().items[static_cast<size_t>(8 + i)] = i < extra ? Single("Extra") : nullptr;
  }
  // Counts slots and not units. The null check comes first because empty slots hold null.
  int Count(const std::string& name) const {
    int n = 0;
    for (const ItemPtr& item : player().items) n += item && item->name == name;
    return n;
  }

  // Kept by the fixture so that a test can check that this very instance, and not a clone, arrived
  // in the other slot.
  std::shared_ptr<Equipment> backpack = Backpack();
  std::vector<std::string> refusals;
};

TEST_F(BackpackTest, PuttingItOnGivesFourMoreSlots) {
  EXPECT_EQ(player().slotCount(), 12);
  EXPECT_EQ(equipment().items[kBackSlot], backpack);
  EXPECT_EQ(playerGrid.calls.back(), "backpack on");
}

TEST_F(BackpackTest, TakingItOffMovesWhatTheExtraSlotsHoldIntoTheFirstEight) {
  // Leaves slots 5, 6 and 7 empty. The backpack takes 7, and the two extra items just fit into 5
  // and 6.
  Hold(5, 2);
  std::string why = "untouched";
  EXPECT_TRUE(manager->CanTakeOffBackpack(7, kPlayerInventory, &why));
  // When the move is allowed, the text for the reason is not written to.
  EXPECT_EQ(why, "untouched");
  equipment().SwitchItems(kBackSlot, 7, kEquipmentInventory, kPlayerInventory);
  EXPECT_EQ(player().slotCount(), 8);
  EXPECT_EQ(Count("Extra"), 2);
  EXPECT_EQ(Count("Keep"), 5);
  EXPECT_EQ(player().items[7], backpack);
  EXPECT_EQ(equipment().items[kBackSlot], nullptr);
  EXPECT_EQ(playerGrid.calls.back(), "backpack off");
  EXPECT_TRUE(refusals.empty());
}

TEST_F(BackpackTest, PuttingItDownInAnExtraSlotMovesItIntoAKeptSlot) {
  // Slot 10 goes away together with the backpack, so the backpack needs one of the first eight
  // slots as well. Slots 6 and 7 are empty: the extra item takes 6 and the backpack 7.
  Hold(6, 1);
  EXPECT_TRUE(manager->CanTakeOffBackpack(10, kPlayerInventory, nullptr));
  equipment().SwitchItems(kBackSlot, 10, kEquipmentInventory, kPlayerInventory);
  EXPECT_EQ(Describe(player().items),
            "Keep 1/1, Keep 1/1, Keep 1/1, Keep 1/1, Keep 1/1, Keep 1/1, Extra 1/1, Backpack 1/1");
}

TEST_F(BackpackTest, WithoutRoomTheMoveIsRefusedAndNothingChanges) {
  Hold(6, 3);  // the backpack itself takes one of the two empty slots
  const std::string before = Describe(player().items);
  std::string why;
  EXPECT_FALSE(manager->CanTakeOffBackpack(7, kPlayerInventory, &why));
  // Three extra items need places, and one empty slot remains once the backpack has taken slot 7,
  // so 3 - 1 = 2 are missing.
  EXPECT_EQ(why, "Free 2 more slots to take off the backpack");
  equipment().SwitchItems(kBackSlot, 7, kEquipmentInventory, kPlayerInventory);
  EXPECT_EQ(Describe(player().items), before);
  EXPECT_EQ(equipment().items[kBackSlot], backpack);
  // One entry in all: asking CanTakeOffBackpack announces nothing, and only the refused move fires
  // OnMoveRefused.
  EXPECT_EQ(refusals, std::vector<std::string>{"Free 2 more slots to take off the backpack"});
  // The extra slot the backpack would land in counts too.
  Hold(8, 0);
  EXPECT_FALSE(manager->CanTakeOffBackpack(9, kPlayerInventory, &why));
  EXPECT_EQ(why, "Free 1 more slot to take off the backpack");
}

TEST_F(BackpackTest, IntoTheLootViewTheContainerKeepsIt) {
  // The backpack goes into the crate and needs no player slot, so the two empty ones are enough
  // for the two extra items.
  Hold(6, 2);
  EXPECT_TRUE(manager->CanTakeOffBackpack(0, kLootInventory, nullptr));
  equipment().SwitchItems(kBackSlot, 0, kEquipmentInventory, kLootInventory);
  EXPECT_EQ(loot().items[0], backpack);
  EXPECT_EQ(player().slotCount(), 8);
  EXPECT_EQ(Count("Extra"), 2);
}

TEST_F(BackpackTest, ExchangingItForAnotherBackpackKeepsTheSlots) {
  Hold(3, 1);
  const auto second = Backpack();
  // The second backpack lies in an extra slot. As one backpack replaces the other, that slot has
  // to stay and takes the first one in exchange.
  player().items[9] = second;
  player().SwitchItems(9, kBackSlot, kPlayerInventory, kEquipmentInventory);
  EXPECT_EQ(player().slotCount(), 12);
  EXPECT_EQ(player().items[9], backpack);
  EXPECT_EQ(equipment().items[kBackSlot], second);
  // The item in slot 8 must survive the exchange, which it would not if the slots were dropped and
  // added again.
  EXPECT_EQ(Count("Extra"), 1);
}

TEST_F(BackpackTest, MovesWithinTheEquipmentOrOfOtherItemsLeaveItOn) {
  // The backpack leaves slot 6 here but stays within the equipment, so the player keeps twelve
  // slots.
  equipment().SwitchItems(kBackSlot, 2, kEquipmentInventory, kEquipmentInventory);
  player().items[0] = Single("Helmet");
  player().SwitchItems(0, 0, kPlayerInventory, kEquipmentInventory);
  EXPECT_EQ(player().slotCount(), 12);
  EXPECT_TRUE(manager->CanTakeOffBackpack(4, kEquipmentInventory, nullptr));
}

}  // namespace
}  // namespace regolith
