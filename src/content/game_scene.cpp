// The game scene: the planet around the home site, the home and its constructor, the digger
// site, the analytics sender, the light and the camera.
#include "analytics/trackers.h"
#include "construction/home_constructor.h"
#include "content/home_models.h"
#include "content/scenes.h"
#include "content/terrain.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/render_settings.h"
#include "presentation/camera_rig.h"

namespace regolith {

namespace {

// The home constructor's object: the start plot's cell (0, 0) is here.
const Vec3 kHomeOrigin{0, 0, -24};
// The digger's site, away from the home, on the z >= 0 side of the map.
const Vec3 kDiggerSite{10, 0, 14};

void BuildAnalytics(Scene& scene) {
  SceneObject* analytics = scene.CreateObject("Analytics");
  analytics->AddComponent<AttributionStarter>();
  analytics->AddComponent<Trackers>();
}

void BuildLight(Scene& scene) {
  SceneObject* sun = scene.CreateObject("Sun");
  sun->SetRotation(Quat::Euler(50, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.95f, 0.86f, 1);
  light->intensity = 1.1f;
  light->shadows = true;
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.006f;
  RenderSettings::fogColor = Color(0.78f, 0.66f, 0.58f, 1);
  RenderSettings::skyTopColor = Color(0.30f, 0.42f, 0.62f, 1);
  RenderSettings::skyHorizonColor = Color(0.86f, 0.72f, 0.62f, 1);
  RenderSettings::UpdateEnvironment();
}

// Markers and the placed digger stand on the digger's site; the selector marks it for the rig.
void BuildDiggerSite(Scene& scene, HomeConstructor& home) {
  SceneObject* site = scene.CreateObject("DiggerSite");
  site->SetPosition(kDiggerSite);
  site->AddComponent<DiggerSelector>();
  SceneObject* marker = scene.Instantiate(DiggerMarkerTemplate(), site);
  marker->SetLocalScale(Vec3(0.75f, 0.75f, 0.75f));
  marker->SetActive(false);
  SceneObject* digger = scene.Instantiate(DiggerTemplate(), site);
  digger->SetLocalScale(Vec3(0.75f, 0.75f, 0.75f));
  digger->SetActive(false);
  home.digFake = marker;
  home.digReal = digger;
}

HomeConstructor& BuildHome(Scene& scene) {
  SceneObject* homeObject = scene.CreateObject("Home");
  homeObject->SetPosition(kHomeOrigin);
  // First child: the centre of the construction view, the middle of the 4 x 4 start plot (model units).
  scene.CreateObject("ConstructionViewCentre", homeObject)->SetLocalPosition(Vec3(9, 0, 9));
  auto* home = homeObject->AddComponent<HomeConstructor>();
  home->tempFabs = HomeTemplateSets();
  return *home;
}

void BuildFixedCamera(Scene& scene) {
  SceneObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  const Vec3 centre = kHomeOrigin + Vec3(6.75f, 0, 6.75f);
  cam->SetPosition(centre + Vec3(9, 18, -12));
  cam->LookAt(centre);
  cam->AddComponent<Camera>()->fieldOfView = 50;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  scene.name = "game";
  HouseLayer();
  BuildAnalytics(scene);
  BuildLight(scene);
  BuildTerrain(scene);
  HomeConstructor& home = BuildHome(scene);
  BuildDiggerSite(scene, home);
  BuildFixedCamera(scene);
}

}  // namespace regolith
