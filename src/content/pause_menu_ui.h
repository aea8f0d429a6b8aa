#pragma once
// The pause menu's layout on the game canvas: the HUD's pause button (top right, beside the
// build button), the menu (Resume, Settings, Builder, Quit) and the settings screen (master
// volume and interface scale sliders; full screen, tap-to-move, survival drain and "keep what I
// carry" switches; Back), each over a grey backdrop that keeps taps off the game. Built after
// the rest of the canvas, so both screens draw over every panel.
#include "core/scene/scene.h"

namespace regolith {

class CanvasController;
class PauseMenu;

PauseMenu& BuildPauseMenu(Scene& scene, CanvasController& canvas);

}  // namespace regolith
