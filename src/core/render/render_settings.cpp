/*
 * Looks up a scene's render settings; the const overload cannot add state, so it falls back to one
 * shared default object.
 */
#include "core/render/render_settings.h"

#include "core/scene/scene.h"

namespace regolith {

RenderSettings& RenderSettings::Of(Scene& scene) { return scene.State<RenderSettings>(); }

const RenderSettings& RenderSettings::Of(const Scene& scene) {
  static const RenderSettings defaults;
  const RenderSettings* set = scene.FindState<RenderSettings>();
  return set ? *set : defaults;
}

}  // namespace regolith
