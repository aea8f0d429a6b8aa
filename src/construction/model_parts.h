#pragma once
// The fixed parts of a piece model that visibility switches: the body (first child of the root),
// the variants (children of the body) and their renderers. Every helper passes over absent parts.
#include "core/scene/scene_object.h"

namespace regolith {

class MeshRenderer;

namespace model_parts {

// Child `index` of `object`, or null when `object` is absent or has no such child.
SceneObject* Child(const SceneObject* object, int index);
// The body: the first child of a model root.
inline SceneObject* Body(const SceneObject* model) { return Child(model, 0); }
// The first mesh renderer in `object` or below it (inactive objects included).
MeshRenderer* RendererBelow(const SceneObject* object);
// The renderer on `object` itself.
MeshRenderer* OwnRenderer(const SceneObject* object);
// Enables or disables a renderer if there is one.
void SetEnabled(MeshRenderer* renderer, bool enabled);

}  // namespace model_parts
}  // namespace regolith
