#include "analytics/trackers.h"
#include "content/scenes.h"

namespace regolith {

void BuildGameScene(Scene& scene) {
  scene.name = "game";
  SceneObject* analytics = scene.CreateObject("Analytics");
  analytics->AddComponent<AttributionStarter>();
  analytics->AddComponent<Trackers>();
}

}  // namespace regolith
