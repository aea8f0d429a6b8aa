#pragma once
// The pause menu's part of --dump-state ("pause"): whether the game is paused and which screen
// shows, the settings as the menu holds them, what each of their owners applies (the audio
// mix, the window's wish, the canvas, the controller, the survival steps) and what the settings
// screen's widgets show, so end-to-end tests see each step of a setting's way.
#include <nlohmann/json.hpp>

#include "core/scene/scene.h"

namespace regolith {

// Null when the scene has no pause menu.
nlohmann::ordered_json DumpPauseMenu(const Scene& scene);

}  // namespace regolith
