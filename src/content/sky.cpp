/*
 * Turns a SkyLook into a scene's sun light and render settings, and supplies one ready look for
 * the plain's afternoon.
 */
#include "content/sky.h"

#include "core/render/light.h"
#include "core/render/render_settings.h"

namespace regolith {

SkyLook PlainAfternoon() {
  SkyLook look;
  look.sunAngles = Vec3(50, -35, 0);
  look.sunColor = Color(1.0f, 0.95f, 0.86f, 1);
  look.sunIntensity = 1.1f;
  look.fogDensity = 0.006f;
  look.fogColor = Color(0.78f, 0.66f, 0.58f, 1);
  look.skyTop = Color(0.30f, 0.42f, 0.62f, 1);
  look.skyHorizon = Color(0.86f, 0.72f, 0.62f, 1);
  return look;
}

SceneObject* BuildSky(Scene& scene, const SkyLook& look) {
  SceneObject* sun = scene.CreateObject("Sun");
  sun->SetRotation(Quat::Euler(look.sunAngles.x, look.sunAngles.y, look.sunAngles.z));
  auto* light = sun->AddComponent<Light>();
  light->color = look.sunColor;
  light->intensity = look.sunIntensity;
  // Shadows are on for every look, as SkyLook has no switch for them.
  light->shadows = true;
  RenderSettings& settings = RenderSettings::Of(scene);
  settings.fog = true;
  settings.fogDensity = look.fogDensity;
  settings.fogColor = look.fogColor;
  settings.skyTopColor = look.skyTop;
  settings.skyHorizonColor = look.skyHorizon;
  // This comes last, once the look's fog and sky values are all in the settings, so the update
  // sees the new ones.
  settings.UpdateEnvironment();
  return sun;
}

}  // namespace regolith
