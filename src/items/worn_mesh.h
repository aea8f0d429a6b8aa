#pragma once
// Worn meshes: how a worn item shows on a part-based character model. The model's parts are
// child objects found by path ("Body/Head"); wearing an item puts a child object carrying a
// renderer of the item's mesh under each part named for its slot kind, so the mesh moves with
// that part as the animation turns it. Used by both wearing paths (WornEquipment for the
// equipment inventory, EquipmentManager for the older one).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/mesh.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

// Per EquipmentSlot value: the paths, from the model's root, of the parts that show what is worn
// in that kind (two legs for leg armour, say). Scene data: the content sets it for its model.
using WearParts = std::array<std::vector<std::string>, kEquipmentSlotKinds>;

inline const std::vector<std::string>& PartsOf(const WearParts& parts, EquipmentSlot kind) {
  return parts[static_cast<size_t>(kind)];
}

// Shows `mesh` under every part of `model` that `paths` names (an empty path is the model's root)
// and returns the objects made, one per part found. A path that names no part is logged as a
// warning and skipped; an absent mesh shows nothing.
std::vector<Ref<SceneObject>> ShowWornMesh(SceneObject& model, const std::vector<std::string>& paths,
                                           const MeshPtr& mesh, std::string_view name);
// Removes what ShowWornMesh made (at the end of the frame) and empties the list.
void RemoveWornMesh(std::vector<Ref<SceneObject>>& shown);

}  // namespace regolith
