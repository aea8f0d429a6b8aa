#pragma once
// The game's scenes by name: "start" (the opening show), "game" (the planet and the home) and
// "stress" (the game scene crowded, for measuring: content/stress_scene.h) and "walker" (the
// navigation walker's test scene: content/walker_scene.h).
#include <functional>
#include <optional>
#include <string_view>

#include "core/navigation/nav_bake_settings.h"
#include "core/scene/scene.h"

namespace regolith {

// The navigation mesh of the game's scenes is baked for the player's body (the agent's and the
// capsule's radius 0.35 and height 1.8), in voxels of half that radius, so the clearance it keeps
// from walls, ledges and the sides of a stair is the body's own and not a voxel more: the way up
// a stair 2.1 m wide is then 1.4 m, as the body leaves it.
NavBakeSettings GameNavBakeSettings();

void BuildGameScene(Scene& scene);
void BuildStartScene(Scene& scene);

// The builder of a scene by its name, or nothing for an unknown name.
std::optional<std::function<void(Scene&)>> SceneBuilder(std::string_view name);

// Replaces the active scene by the named one at the end of the frame.
void LoadScene(std::string_view name);

}  // namespace regolith
