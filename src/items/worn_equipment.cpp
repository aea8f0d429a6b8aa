/*
 * Works out which item each slot kind should show, then rebuilds the meshes of the kinds that
 * changed. Start subscribes Refresh and calls it once itself, because the inventory may already
 * hold items by then. With no manager or no equipment inventory the wanted list stays empty, so
 * everything shown is removed.
 */
#include "items/worn_equipment.h"

namespace regolith {

namespace {

bool IsArmourOrBackpack(EquipmentSlot kind) {
  return kind == EquipmentSlot::Head || kind == EquipmentSlot::Body || kind == EquipmentSlot::Legs ||
         kind == EquipmentSlot::Foot || kind == EquipmentSlot::Back;
}

}  // namespace

void WornEquipment::Start() {
  manager_ = InvManager::instance;
  if (manager_) manager_->OnInvChangedCallback.Add(this, &WornEquipment::Refresh);
  Refresh();
}

void WornEquipment::Refresh() {
  wanted_.fill(nullptr);
  if (const Invent* equipment = manager_ ? manager_->GetInvent(kEquipmentInventory) : nullptr) {
    for (int i = 0; i < equipment->slotCount(); ++i) {
      const ItemPtr& item = equipment->slot(i);
      const Equipment* worn = AsEquipment(item);
      if (!worn || i == kFastSlot) continue;
      EquipmentSlot kind = worn->equipSlot;
      if (i == kWeaponSlot)
        kind = EquipmentSlot::Weap;  // the weapon in hand, whatever slot kinds it fits
      else if (!IsArmourOrBackpack(kind))
        continue;
      ItemPtr& wanted = wanted_[static_cast<size_t>(kind)];
      // When two slots hold the same kind, the one with the lower index is shown.
      if (!wanted) wanted = item;
    }
  }
  for (size_t k = 0; k < wanted_.size(); ++k) {
    // Compares identity, not content, so an equal clone is rebuilt too.
    if (wanted_[k] == shown_[k]) continue;
    RemoveWornMesh(meshes_[k]);
    shown_[k] = wanted_[k];
    if (shown_[k]) meshes_[k] = ShowWornMesh(gameObject(), wearParts[k], shown_[k]->mesh, shown_[k]->name);
  }
}

}  // namespace regolith
