/*
 * Keeps one worn item per slot kind, with the meshes shown for it in step. Equip goes through
 * Unequip first, so the old item is stored in the inventory before the new one takes its place.
 * Listeners hear of each change through two callbacks.
 */
#include "items/equipment_manager.h"

#include <string>

#include "core/log/log.h"

namespace regolith {

void EquipmentManager::Start() {
  if (!inventory) inventory = Inventory::instance;
}

bool EquipmentManager::Equip(const std::shared_ptr<Equipment>& newItem) {
  if (!newItem) return false;
  const int slot = static_cast<int>(newItem->equipSlot);
  if (slot < 0 || slot >= kEquipmentSlotKinds) return false;
  const size_t index = static_cast<size_t>(slot);
  // Unequip returns null both for an empty kind and for a refusal, so only the slot itself tells
  // whether it is free.
  std::shared_ptr<Equipment> old = Unequip(slot);
  if (currentEquipment[index]) return false;  // what was worn could not be taken off
  // Listeners run before the slot is filled, so currentEquipment still reads empty here. On a
  // replacement they have already had (null, old) from Unequip and now get (new, old).
  onEquipmentChange.Invoke(newItem.get(), old.get());
  currentEquipment[index] = newItem;
  if (targetMesh)
    currentMeshes[index] =
        ShowWornMesh(*targetMesh, PartsOf(wearParts, newItem->equipSlot), newItem->mesh, newItem->name);
  OnEquipChangedCallback.Invoke();
  return true;
}

std::shared_ptr<Equipment> EquipmentManager::Unequip(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= kEquipmentSlotKinds) {
    OnEquipChangedCallback.Invoke();
    return nullptr;
  }
  const size_t index = static_cast<size_t>(slotIndex);
  std::shared_ptr<Equipment> old = currentEquipment[index];
  if (!old) {
    OnEquipChangedCallback.Invoke();
    return nullptr;
  }
  // Storing comes before any removal, so a refusal leaves slot and mesh as they were. Having no
  // inventory counts as a refusal.
  if (!inventory || !inventory->Add(old)) {
    Log::Warning("No room in the inventory for \"" + old->name + "\"; it stays worn");
    OnEquipChangedCallback.Invoke();
    return nullptr;
  }
  RemoveWornMesh(currentMeshes[index]);
  currentEquipment[index] = nullptr;
  onEquipmentChange.Invoke(nullptr, old.get());
  OnEquipChangedCallback.Invoke();
  return old;
}

}  // namespace regolith
