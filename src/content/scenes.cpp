/*
 * Turns a scene name into the function that builds it, and uses the same lookup to rebuild the
 * active scene as another one.
 */
#include "content/scenes.h"

#include "content/stress_scene.h"
#include "content/walker_scene.h"

namespace regolith {

std::optional<std::function<void(Scene&)>> SceneBuilder(std::string_view name) {
  if (name == "game") return std::function<void(Scene&)>(BuildGameScene);
  if (name == "start") return std::function<void(Scene&)>(BuildStartScene);
  if (name == "stress") return std::function<void(Scene&)>(BuildStressScene);
  if (name == "walker") return std::function<void(Scene&)>(BuildWalkerScene);
  return std::nullopt;
}

void LoadScene(std::string_view name) {
  Scene* scene = Scene::active();
  auto builder = SceneBuilder(name);
  // An unknown name, or no active scene, leaves the current scene running and raises no error.
  if (!scene || !builder) return;
  scene->SetBuilder(*builder);
  scene->RequestReload();
}

}  // namespace regolith
