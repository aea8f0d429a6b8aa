/*
 * Creates and destroys the objects that display a worn mesh on a model's parts. The caller keeps
 * the returned list and hands it back for removal, since nothing here remembers what was made.
 */
#include "items/worn_mesh.h"

#include "core/log/log.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"

namespace regolith {

namespace {

// Worn meshes carry their colours in their vertices, as the models they sit on do.
const MaterialPtr& WornMaterial() {
  // Created on the first call and shared by all worn meshes from then on, so a change to it would
  // show on each of them.
  static const MaterialPtr material = Material::Create("Worn", Color::white());
  return material;
}

}  // namespace

std::vector<Ref<SceneObject>> ShowWornMesh(SceneObject& model, const std::vector<std::string>& paths,
                                           const MeshPtr& mesh, std::string_view name) {
  std::vector<Ref<SceneObject>> shown;
  if (!mesh) return shown;
  for (const std::string& path : paths) {
    SceneObject* part = path.empty() ? &model : model.FindChild(path);
    if (!part) {
      Log::Warning("No part \"" + path + "\" on \"" + model.name + "\" to show \"" + std::string(name) + "\" on");
      continue;
    }
    SceneObject* worn = model.scene().CreateObject("Worn " + std::string(name), part);
    // The new object takes its part's layer, so anything that selects by layer treats the two
    // alike.
    worn->layer = part->layer;
    worn->AddComponent<MeshRenderer>(mesh, WornMaterial());
    shown.emplace_back(worn);
  }
  return shown;
}

void RemoveWornMesh(std::vector<Ref<SceneObject>>& shown) {
  for (const Ref<SceneObject>& worn : shown)
    if (worn) worn->scene().Destroy(worn.get());
  shown.clear();
}

}  // namespace regolith
