/*
 * Lists the light in the scene's RenderWorld while it is enabled, and does nothing in a scene
 * without one.
 */
#include "core/render/light.h"

#include "core/render/render_world.h"
#include "core/scene/scene.h"

namespace regolith {

void Light::OnEnable() {
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::AddOnce(w->lights_, this);
}

void Light::OnDisable() {
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::RemoveFrom(w->lights_, this);
}

}  // namespace regolith
