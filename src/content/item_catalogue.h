#pragma once
// The item catalogue: the game's item definitions (names, kinds, stack sizes, usability, the
// values equipment adds, the meshes of what can be worn or held, the icons). Definitions are
// authored content shared by the whole run: nothing changes them, and slots hold clones
// (Item::Clone), never a definition itself.
//
// ItemDefinitions() is also the item numbering of the saved inventories (SaveController1,
// GameDataController): index 0 is never an item, 1 is "Oil" and 2 "Metall" (the numbers
// GameDataController's code uses). Stored data refers to these numbers, so new items go at the
// end.
//
// The meshes are built for the astronaut's parts (content/astronaut): armour and the backpack
// around the part they are worn on, weapons with the grip at the hand's origin pointing forward.
#include <string_view>
#include <vector>

#include "items/item.h"
#include "items/worn_mesh.h"

namespace regolith {

namespace item_names {
inline constexpr std::string_view kOil = "Oil";
inline constexpr std::string_view kMetall = "Metall";
inline constexpr std::string_view kCrystall = "Crystall";
inline constexpr std::string_view kOxygen = "Oxygen";
inline constexpr std::string_view kFood = "Food";
inline constexpr std::string_view kBots = "Bots";
inline constexpr std::string_view kPicker = "Picker";
inline constexpr std::string_view kHelmet = "Helmet";
inline constexpr std::string_view kVest = "Vest";
inline constexpr std::string_view kGreaves = "Greaves";
inline constexpr std::string_view kBoots = "Boots";
inline constexpr std::string_view kSword = "Sword";
inline constexpr std::string_view kPistol = "Pistol";
inline constexpr std::string_view kRifle = "Rifle";
inline constexpr std::string_view kBackpack = "Backpack";
}  // namespace item_names

// Every definition in numbering order; entry 0 is empty.
const std::vector<ItemPtr>& ItemDefinitions();
// The definition of that name, to read; nullptr when there is none.
const Item* FindItemDefinition(std::string_view name);
// A new clone of the named definition (scene data: a pickup's or a crate's items, tests), with
// `count` units when it is above 0; nullptr, and an error logged, for an unknown name.
ItemPtr MakeItem(std::string_view name, int count = 0);

// Where the astronaut shows what it wears, per slot kind (WornEquipment, EquipmentManager).
const WearParts& AstronautWearParts();

}  // namespace regolith
