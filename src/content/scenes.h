#pragma once
// The game's scenes by name: "start" (the opening show) and "game" (the planet and the home).
#include <functional>
#include <optional>
#include <string_view>

#include "core/scene/scene.h"

namespace regolith {

void BuildGameScene(Scene& scene);
void BuildStartScene(Scene& scene);

// The builder of a scene by its name, or nothing for an unknown name.
std::optional<std::function<void(Scene&)>> SceneBuilder(std::string_view name);

// Replaces the active scene by the named one at the end of the frame.
void LoadScene(std::string_view name);

}  // namespace regolith
