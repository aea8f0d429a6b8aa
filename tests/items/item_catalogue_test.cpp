// The item catalogue: the items the game needs are there with values that make them what they
// are, every item has its own icon, and the numbering the saved inventories use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "content/item_catalogue.h"
#include "core/ui/sprite_atlas.h"

namespace regolith {
namespace {

// Entry 0 is a null that stands for no item, so the loop starts at 1. Positions 1 and 2 are pinned
// by name, while the later entries only have to be present, distinct and well formed, so new ones
// can follow without changing this test.
TEST(ItemCatalogueTest, NumberingStartsWithNoItemThenOilAndMetall) {
  const auto& all = ItemDefinitions();
  // A short table stops the test here, before the entries below are read by index.
  ASSERT_GT(all.size(), 3u);
  EXPECT_EQ(all[0], nullptr);
  EXPECT_EQ(all[1]->name, "Oil");
  EXPECT_EQ(all[2]->name, "Metall");
  std::set<std::string> names;
  std::set<int> icons;
  for (size_t i = 1; i < all.size(); ++i) {
    ASSERT_NE(all[i], nullptr) << i;
    // A set's insert returns a pair whose second is false when the value was already in it, which
    // is how a repeated name, and further down a repeated icon id, shows up.
    EXPECT_TRUE(names.insert(all[i]->name).second) << "two items named " << all[i]->name;
    const SpritePicture* icon = SpriteAtlas::Get(all[i]->icon);
    ASSERT_NE(icon, nullptr) << all[i]->name << " has no icon";
    EXPECT_EQ(icon->width, 64);
    EXPECT_TRUE(icons.insert(all[i]->icon.id).second) << all[i]->name << " shares an icon";
    EXPECT_GE(all[i]->maxCountInSlot, 1);
    // This works in both directions: an item of type Bots must be usable, and an item of another
    // type must not be.
    EXPECT_EQ(all[i]->isUsable, all[i]->type == ItemType::Bots) << all[i]->name;
  }
}

TEST(ItemCatalogueTest, ResourcesStackAndThePickIsThere) {
  using Resource = std::pair<std::string_view, ItemType>;
  for (auto [name, type] :
       {Resource{item_names::kMetall, ItemType::Metall}, Resource{item_names::kCrystall, ItemType::Crystall},
        Resource{item_names::kOil, ItemType::Oil}, Resource{item_names::kOxygen, ItemType::Oxygen},
        Resource{item_names::kFood, ItemType::Food}, Resource{item_names::kBots, ItemType::Bots}}) {
    const Item* item = FindItemDefinition(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->type, type) << name;
    EXPECT_GT(item->maxCountInSlot, 1) << name;
  }
  // The pick is the opposite of the resources above: exactly one fits in a slot.
  ASSERT_NE(FindItemDefinition("Picker"), nullptr);
  EXPECT_EQ(FindItemDefinition("Picker")->maxCountInSlot, 1);
  EXPECT_EQ(FindItemDefinition("Unobtainium"), nullptr);
}

TEST(ItemCatalogueTest, EquipmentIsWornWhereItBelongsAndShows) {
  using Armour = std::pair<std::string_view, EquipmentSlot>;
  for (auto [name, kind] :
       {Armour{item_names::kHelmet, EquipmentSlot::Head}, Armour{item_names::kVest, EquipmentSlot::Body},
        Armour{item_names::kGreaves, EquipmentSlot::Legs}, Armour{item_names::kBoots, EquipmentSlot::Foot}}) {
    // The cast yields null both for an unknown name and for an item that is not Equipment, so the
    // next assert covers both.
    const auto* armour = dynamic_cast<const Equipment*>(FindItemDefinition(name));
    ASSERT_NE(armour, nullptr) << name;
    EXPECT_EQ(armour->equipSlot, kind) << name;
    EXPECT_GT(armour->armorModifier, 0) << name;
    EXPECT_NE(armour->mesh, nullptr) << name;
    EXPECT_FALSE(PartsOf(AstronautWearParts(), kind).empty()) << name;
  }
  // The list order matters here: the sword must have attack type 1, the pistol 2 and the rifle 3.
  int attack = 1;
  for (std::string_view name : {item_names::kSword, item_names::kPistol, item_names::kRifle}) {
    const auto* weapon = dynamic_cast<const Equipment*>(FindItemDefinition(name));
    ASSERT_NE(weapon, nullptr) << name;
    EXPECT_EQ(static_cast<int>(weapon->attackType), attack++) << name;
    EXPECT_EQ(weapon->equipSlot, EquipmentSlot::Weap);
    EXPECT_EQ(weapon->equipSlot2, EquipmentSlot::Slot);
    EXPECT_GT(weapon->damageModifier, 0);
    EXPECT_GT(weapon->attackDistance, 0);
    EXPECT_NE(weapon->mesh, nullptr);
  }
  const auto* backpack = dynamic_cast<const Equipment*>(FindItemDefinition(item_names::kBackpack));
  ASSERT_NE(backpack, nullptr);
  EXPECT_EQ(backpack->equipSlot, EquipmentSlot::Back);
  EXPECT_NE(backpack->mesh, nullptr);
}

TEST(ItemCatalogueTest, MakeItemGivesAFreshCloneWithTheCount) {
  const ItemPtr metall = MakeItem(item_names::kMetall, 7);
  ASSERT_NE(metall, nullptr);
  EXPECT_EQ(metall->countInSlot, 7);
  EXPECT_NE(metall.get(), FindItemDefinition(item_names::kMetall));
  // The count of 7 went into the clone only. If the shared definition had changed, later clones
  // could start with the wrong count.
  EXPECT_EQ(FindItemDefinition(item_names::kMetall)->countInSlot, 1);
  // The clone must keep its derived type; a copy made as a plain Item would lose the equipment
  // fields.
  EXPECT_NE(AsEquipment(MakeItem(item_names::kSword)), nullptr);
}

}  // namespace
}  // namespace regolith
