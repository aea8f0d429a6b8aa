// One slot inventory on its own: adding with stacking, the finders, pouring, moving within the
// inventory, counts, growing and shrinking, and what a clone copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/invent.h"
#include "items_fixture.h"

namespace regolith {
namespace {

using namespace items_test;

// One call of Add on a bare inventory. `slots` is the whole inventory, with null for an empty
// slot, and `after` describes all of it, so a change in any slot is seen.
struct AddCase {
  const char* name;
  std::vector<ItemPtr> slots;
  ItemPtr added;
  bool stored;
  const char* after;
  friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class InventAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(InventAddTest, StacksFirstThenTheLowestEmptySlot) {
  const AddCase& c = GetParam();
  Invent inventory;
  // A new Invent has no slots, so the pushes set its size as well. Clones keep the items of the
  // case as they were while the stacks are filled.
  for (const ItemPtr& slot : c.slots) inventory.items.push_back(slot ? slot->Clone() : nullptr);
  EXPECT_EQ(inventory.Add(c.added), c.stored);
  EXPECT_EQ(Describe(inventory.items), c.after);
  // Add has to store a copy: if a slot shared the caller's item, later changes to the stack would
  // change the caller's count too.
  for (const ItemPtr& slot : inventory.items) {
    if (slot) {
      EXPECT_NE(slot, c.added) << "a slot holds the caller's instance";
    }
  }
}

// Metall 5 meets a stack of 8: 2 units fill it, and 3 go to the lowest empty slot. Metall 7 meets
// 9 with no empty slot: 1 unit is poured, and the result is false although the stack is now 10.
// What stacks together is decided by the type and not by the name, so "Scrap" of type Metall joins
// Metall.
INSTANTIATE_TEST_SUITE_P(Cases, InventAddTest,
                         ::testing::Values(AddCase{"a single item takes the one empty slot left",
                                                   {Single("A"), nullptr, Single("B")},
                                                   Single("Sword"),
                                                   true,
                                                   "A 1/1, Sword 1/1, B 1/1"},
                                           AddCase{"a single item finds no empty slot",
                                                   {Single("A"), Metall(2)},
                                                   Single("Sword"),
                                                   false,
                                                   "A 1/1, Metall 2/10"},
                                           AddCase{"units fill the stacks of their type in order and nothing is left",
                                                   {Metall(8), nullptr, Metall(5)},
                                                   Metall(7),
                                                   true,
                                                   "Metall 10/10, -, Metall 10/10"},
                                           AddCase{"what the stacks cannot take goes to the lowest empty slot",
                                                   {Oil(2), Metall(8), nullptr, nullptr},
                                                   Metall(5),
                                                   true,
                                                   "Oil 2/10, Metall 10/10, Metall 3/10, -"},
                                           AddCase{"units poured before room ran out stay poured",
                                                   {Metall(9), Oil(3)},
                                                   Metall(7),
                                                   false,
                                                   "Metall 10/10, Oil 3/10"},
                                           AddCase{
                                               "two definitions of one type share a stack that keeps the first name",
                                               {Metall(5)},
                                               Stack("Scrap", ItemType::Metall, 2, 10),
                                               true,
                                               "Metall 7/10"},
                                           AddCase{"nothing to add", {nullptr}, nullptr, false, "-"}));

// The finders for one index answer -1 when they find nothing, and those for all indexes answer
// with no value at all, so a caller has to test for it before reading the list.
TEST(InventTest, FindersSayNoneRatherThanAnEmptyList) {
  Invent inventory;
  inventory.items = {Metall(10), Oil(3), Metall(4), Single("A")};
  EXPECT_EQ(inventory.findIndexEmptySlot(), -1);
  EXPECT_FALSE(inventory.findAllIndexesEmptySlots().has_value());
  EXPECT_FALSE(inventory.isEmptySlotAvailable());
  // Slot 0 holds Metall too but is full, so the answer is the first stack with room.
  EXPECT_EQ(inventory.findIndexNotFullItemOfType(ItemType::Metall), 2);
  EXPECT_EQ(inventory.findAllIndexesNotFullItemsOfType(ItemType::Metall), std::vector<int>{2});
  EXPECT_FALSE(inventory.findAllIndexesNotFullItemsOfType(ItemType::Crystall).has_value());
  // Full stacks count here as well: 10 + 4, without the Oil.
  EXPECT_EQ(inventory.GetSummMetall(), 14);

  inventory.items[1] = nullptr;
  inventory.items[3] = nullptr;
  EXPECT_EQ(inventory.findIndexEmptySlot(), 1);
  EXPECT_EQ(inventory.findAllIndexesEmptySlots(), (std::vector<int>{1, 3}));
}

// `moving` is the size of the stack poured from slot 0 onto the Metall 7/10 in slot 1.
struct FillCase {
  int moving;
  const char* after;
};

class InventFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(InventFillTest, PoursUpToTheTargetsCapacity) {
  Invent inventory;
  inventory.items = {Metall(GetParam().moving), Metall(7)};
  // The arguments are source slot, target slot and the two inventory numbers. Equal numbers keep
  // the move inside this inventory, so the test gets by without a manager.
  inventory.fillItems(0, 1, 0, 0);
  EXPECT_EQ(Describe(inventory.items), GetParam().after);
}

// The target has room for 3. Of 6 units 3 stay behind; exactly 3 leave the source slot empty and
// not with a stack of 0; 2 all go over and make 9.
INSTANTIATE_TEST_SUITE_P(Cases, InventFillTest,
                         ::testing::Values(FillCase{6, "Metall 3/10, Metall 10/10"}, FillCase{3, "-, Metall 10/10"},
                                           FillCase{2, "-, Metall 9/10"}));

TEST(InventTest, SwitchWithinOneInventoryMovesOrExchanges) {
  Invent inventory;
  inventory.items = {Single("A"), nullptr, Single("B")};
  // The target is empty, so the item moves and leaves null behind. The second call meets an item,
  // and the two change places.
  inventory.SwitchItems(0, 1, 0, 0);
  EXPECT_EQ(Describe(inventory.items), "-, A 1/1, B 1/1");
  inventory.SwitchItems(1, 2, 0, 0);
  EXPECT_EQ(Describe(inventory.items), "-, B 1/1, A 1/1");
}

TEST(InventTest, UpdateCountOfItemsSetsTheCountOrEmptiesTheSlot) {
  Invent inventory;
  inventory.items = {Oil(3), nullptr, Metall(5)};
  // Its own count of 1 must not appear in any slot: the count passed to the call is what decides.
  const ItemPtr template_ = Metall(1);
  // The slot holds Oil and the item passed is Metall; with a count of 0 the two need not match.
  inventory.UpdateCountOfItems(template_.get(), 0, 0);  // empties whatever it held
  inventory.UpdateCountOfItems(template_.get(), 1, 4);  // a clone in the empty slot
  inventory.UpdateCountOfItems(template_.get(), 2, 2);  // the stack keeps its item
  EXPECT_EQ(Describe(inventory.items), "-, Metall 4/10, Metall 2/10");
  // The slot holds a copy, so one item can serve as the pattern for many slots without their
  // sharing a count.
  EXPECT_NE(inventory.items[1], template_);
}

TEST(InventTest, InitGrowsAtTheEndAndReinitDropsTheLastSlots) {
  Invent inventory;
  inventory.Init(8);
  inventory.items[0] = Single("Kept");
  // Init adds slots to those already there and does not set the size: 8 and then 4 make 12, and
  // the item in slot 0 stays.
  inventory.Init(4);
  // Must hold before slot 9 is written below.
  ASSERT_EQ(inventory.slotCount(), 12);
  inventory.items[9] = Single("Extra");
  // The argument is the number of slots to drop, not the new size: 12 - 4 = 8. Whatever those
  // slots hold goes with them, so a caller who wants to keep it has to move it out first.
  inventory.reinit(4);
  EXPECT_EQ(inventory.slotCount(), 8);
  EXPECT_EQ(Describe(inventory.items), "Kept 1/1, -, -, -, -, -, -, -");
}

TEST(InventTest, RemoveEmptiesTheSlotOfThatVeryInstance) {
  Invent inventory;
  // Two items alike in everything but their address. The twin stands first, so a search by name
  // would empty the wrong slot.
  const ItemPtr a = Single("A"), twin = Single("A");
  inventory.items = {twin, a};
  inventory.Remove(a.get());
  EXPECT_EQ(inventory.items[0], twin);
  EXPECT_EQ(inventory.items[1], nullptr);
  inventory.RemoveItemByNum(7);  // outside the list: ignored
  inventory.RemoveItemByNum(0);
  EXPECT_EQ(Describe(inventory.items), "-, -");
}

// Gives each field a value and reads it back from the clone. A field added to the item later needs
// both lines here, or a Clone that leaves it out will go unnoticed.
TEST(ItemTest, CloneCopiesEveryFieldAndKeepsTheKind) {
  auto original = std::make_shared<Equipment>();
  original->name = "Rifle";
  original->mesh = Mesh::Create("RifleMesh");
  original->icon = Sprite{7};
  original->isUsable = true;
  original->countInSlot = 3;
  original->maxCountInSlot = 4;
  original->type = ItemType::Oil;
  original->equipSlot2 = EquipmentSlot::Slot;
  original->equipSlot = EquipmentSlot::Weap;
  original->attackType = WeaponAttackType::Automative;
  original->armorModifier = 2;
  original->damageModifier = 6;
  original->attackDistance = 16;
  original->attackRate = 6;
  // 0.5 has an exact float value, so the plain comparison further down is sound.
  original->speed = 0.5f;
  original->audioClip = "Shot";
  original->muzzleEffect = TemplateId{3};
  original->bullet = TemplateId{4};

  const ItemPtr clone = original->Clone();
  // The checks below would all pass on the original itself, so it must first be clear that the
  // clone is another object.
  ASSERT_NE(clone, original);
  // Clone returns the base pointer. Equipment copied as a plain item would lose its own fields,
  // and AsEquipment would give null.
  const Equipment* copy = AsEquipment(clone);
  ASSERT_NE(copy, nullptr) << "a clone of equipment is equipment";
  EXPECT_EQ(copy->name, "Rifle");
  EXPECT_EQ(copy->mesh, original->mesh);
  EXPECT_EQ(copy->icon, original->icon);
  EXPECT_TRUE(copy->isUsable);
  EXPECT_EQ(copy->countInSlot, 3);
  EXPECT_EQ(copy->maxCountInSlot, 4);
  EXPECT_EQ(copy->type, ItemType::Oil);
  EXPECT_EQ(copy->equipSlot2, EquipmentSlot::Slot);
  EXPECT_EQ(copy->equipSlot, EquipmentSlot::Weap);
  EXPECT_EQ(copy->attackType, WeaponAttackType::Automative);
  EXPECT_EQ(copy->armorModifier, 2);
  EXPECT_EQ(copy->damageModifier, 6);
  EXPECT_EQ(copy->attackDistance, 16);
  EXPECT_EQ(copy->attackRate, 6);
  EXPECT_EQ(copy->speed, 0.5f);
  EXPECT_EQ(copy->audioClip, "Shot");
  EXPECT_EQ(copy->muzzleEffect, original->muzzleEffect);
  EXPECT_EQ(copy->bullet, original->bullet);

  // The other direction: a plain item must not turn into equipment when cloned.
  const ItemPtr plain = Oil(2)->Clone();
  EXPECT_EQ(AsEquipment(plain), nullptr);
  EXPECT_EQ(Describe({plain}), "Oil 2/10");
}

// Compares the characters, as EXPECT_EQ on C strings would compare addresses. The spellings
// "Automative" and "Crystall" are what the functions return, so code that uses these texts has to
// match them letter for letter.
TEST(ItemTest, NamesOfTheKinds) {
  EXPECT_STREQ(EquipmentSlotName(EquipmentSlot::Back), "Back");
  EXPECT_STREQ(WeaponAttackTypeName(WeaponAttackType::Automative), "Automative");
  EXPECT_STREQ(ItemTypeName(ItemType::Crystall), "Crystall");
}

}  // namespace
}  // namespace regolith
