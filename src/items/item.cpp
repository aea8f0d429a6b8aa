/*
 * Implements copying, use and display names for items; using equipment moves the instance itself
 * from the older inventory to the equipment manager, and back again if the manager refuses it.
 */
#include "items/item.h"

#include "core/log/log.h"
#include "items/equipment_manager.h"
#include "items/inventory.h"

namespace regolith {

ItemPtr Item::Clone() const { return std::make_shared<Item>(*this); }

void Item::RemoveFromInventory() {
  if (Inventory::instance) Inventory::instance->Remove(this);
}

// Overridden so that cloning through an Item pointer still yields an Equipment; the base version
// would copy only the Item part, and AsEquipment would then return nullptr.
ItemPtr Equipment::Clone() const { return std::make_shared<Equipment>(*this); }

void Equipment::Use() {
  Item::Use();
  EquipmentManager* manager = EquipmentManager::instance.get();
  if (!manager) return;
  // The older path takes the item itself, not a copy: it is the very instance that leaves the
  // older inventory.
  auto self = std::dynamic_pointer_cast<Equipment>(weak_from_this().lock());
  // The lock gives nothing when no shared pointer owns the item. When it succeeds, self also keeps
  // the item alive after the inventory erases its own reference.
  if (!self) {
    Log::Warning("Equipment \"" + name + "\" is not held by the game, so it cannot be worn");
    return;
  }
  // Out of the older inventory first, so that what was worn before finds room there.
  RemoveFromInventory();
  // A refused item goes back through Add, which takes the first empty entry, so it may land in
  // another place than the one it left.
  if (!manager->Equip(self) && Inventory::instance) Inventory::instance->Add(self);
}

const char* EquipmentSlotName(EquipmentSlot slot) {
  switch (slot) {
    case EquipmentSlot::None: return "None";
    case EquipmentSlot::Head: return "Head";
    case EquipmentSlot::Body: return "Body";
    case EquipmentSlot::Legs: return "Legs";
    case EquipmentSlot::Foot: return "Foot";
    case EquipmentSlot::Weap: return "Weap";
    case EquipmentSlot::Back: return "Back";
    case EquipmentSlot::Slot: return "Slot";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "?";
}

const char* WeaponAttackTypeName(WeaponAttackType type) {
  switch (type) {
    case WeaponAttackType::None: return "None";
    case WeaponAttackType::Sword: return "Sword";
    case WeaponAttackType::Pistol: return "Pistol";
    case WeaponAttackType::Automative: return "Automative";
  }
  return "?";
}

const char* ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Equip: return "Equip";
    case ItemType::Metall: return "Metall";
    case ItemType::Oxygen: return "Oxygen";
    case ItemType::Oil: return "Oil";
    case ItemType::Food: return "Food";
    case ItemType::Crystall: return "Crystall";
    case ItemType::Bots: return "Bots";
  }
  return "?";
}

}  // namespace regolith
