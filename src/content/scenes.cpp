#include "content/scenes.h"

namespace regolith {

std::optional<std::function<void(Scene&)>> SceneBuilder(std::string_view name) {
  if (name == "game") return std::function<void(Scene&)>(BuildGameScene);
  if (name == "start") return std::function<void(Scene&)>(BuildStartScene);
  return std::nullopt;
}

}  // namespace regolith
