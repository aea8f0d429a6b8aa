#include "content/sky.h"

#include "core/render/light.h"
#include "core/render/render_settings.h"

namespace regolith {

SceneObject* BuildSky(Scene& scene, const SkyLook& look) {
  SceneObject* sun = scene.CreateObject("Sun");
  sun->SetRotation(Quat::Euler(look.sunAngles.x, look.sunAngles.y, look.sunAngles.z));
  auto* light = sun->AddComponent<Light>();
  light->color = look.sunColor;
  light->intensity = look.sunIntensity;
  light->shadows = true;
  RenderSettings& settings = RenderSettings::Of(scene);
  settings.fog = true;
  settings.fogDensity = look.fogDensity;
  settings.fogColor = look.fogColor;
  settings.skyTopColor = look.skyTop;
  settings.skyHorizonColor = look.skyHorizon;
  settings.UpdateEnvironment();
  return sun;
}

}  // namespace regolith
