#pragma once
// WornEquipment: shows what the player wears on the player's model. The content puts it on the
// model and names, per slot kind, the parts that show it (wearParts). On every inventory change
// it reads the equipment inventory: armour (Head, Body, Legs, Foot) and the backpack (Back) show
// on the parts of their kind, the weapon of the weapon slot on the parts of Weap (the hand); the
// quick-weapon slot shows nothing. It changes only the kinds whose item differs from what it
// shows, so a change elsewhere (a pickup) costs a comparison of eight pointers. Owns the mesh
// objects it made.
#include <array>
#include <vector>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/inv_manager.h"
#include "items/worn_mesh.h"

namespace regolith {

class WornEquipment : public Behaviour {
 public:
  WearParts wearParts;  // scene data

  void Start() override;
  // Brings what is shown in line with the equipment inventory; subscribed to the change
  // notification.
  void Refresh();

  // The item shown for a kind (nullptr: nothing), and the objects showing it.
  const ItemPtr& shown(EquipmentSlot kind) const { return shown_[static_cast<size_t>(kind)]; }
  const std::vector<Ref<SceneObject>>& shownObjects(EquipmentSlot kind) const {
    return meshes_[static_cast<size_t>(kind)];
  }

 private:
  Ref<InvManager> manager_;
  std::array<ItemPtr, kEquipmentSlotKinds> wanted_{};  // kept as a member: no allocation per change
  std::array<ItemPtr, kEquipmentSlotKinds> shown_{};
  std::array<std::vector<Ref<SceneObject>>, kEquipmentSlotKinds> meshes_{};
};

}  // namespace regolith
