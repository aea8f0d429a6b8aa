#pragma once
// EquipmentManager: the older wearing path, beside the equipment inventory that the game uses.
// It holds at most one worn item per slot kind, shows the worn item's mesh on the character's
// model (WornMesh: a child renderer under the parts that `wearParts` names for the kind) and
// hands what it takes off back to the older single inventory (Inventory). It is entered only
// through Equipment::Use. Owns its worn items and the mesh objects it made for them.
#include <array>
#include <memory>
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/inventory.h"
#include "items/item.h"
#include "items/worn_mesh.h"

namespace regolith {

class EquipmentManager : public Behaviour {
 public:
  static inline Ref<EquipmentManager> instance;

  Ref<SceneObject> targetMesh;  // scene data: the character's model, whose parts show worn meshes
  WearParts wearParts;          // scene data: the parts of targetMesh for each slot kind

  // By EquipmentSlot value; empty at first.
  std::array<std::shared_ptr<Equipment>, kEquipmentSlotKinds> currentEquipment{};
  std::array<std::vector<Ref<SceneObject>>, kEquipmentSlotKinds> currentMeshes{};

  Callbacks<Equipment*, Equipment*> onEquipmentChange;  // (newItem, oldItem); either may be null
  CallbackList OnEquipChangedCallback;
  Ref<Inventory> inventory;  // the older single inventory, taken on the first frame unless set

  void Awake() override { instance = this; }
  void Start() override;

  // Wears `newItem` in the kind of its equipSlot, taking off what was worn there first. False
  // (nothing changes) when what was worn could not be taken off: the older inventory had no room
  // for it, and an item is never dropped.
  bool Equip(const std::shared_ptr<Equipment>& newItem);
  // Takes off what is worn in the kind `slotIndex` (an EquipmentSlot value) into the older
  // inventory and returns it; none when nothing is worn there, or when the older inventory has
  // no room (then it stays worn, with a warning). Fires OnEquipChangedCallback in every case.
  std::shared_ptr<Equipment> Unequip(int slotIndex);
};

}  // namespace regolith
