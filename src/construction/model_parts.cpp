/*
 * Looks up children and mesh renderers of a model, answering null for an absent object or an index
 * out of range, so calls can be nested: SetEnabled(RendererBelow(Body(model)), false) does nothing
 * without a model.
 */
#include "construction/model_parts.h"

#include "core/render/mesh_renderer.h"

namespace regolith::model_parts {

SceneObject* Child(const SceneObject* object, int index) {
  if (!object || index < 0 || index >= object->childCount()) return nullptr;
  return object->GetChild(index);
}

MeshRenderer* RendererBelow(const SceneObject* object) {
  return object ? object->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}

MeshRenderer* OwnRenderer(const SceneObject* object) { return object ? object->GetComponent<MeshRenderer>() : nullptr; }

void SetEnabled(MeshRenderer* renderer, bool enabled) {
  if (renderer) renderer->SetEnabled(enabled);
}

}  // namespace regolith::model_parts
