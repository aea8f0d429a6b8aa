#pragma once
// The game scene's interface: the main screen (joystick, the HUD, build button, hints) and the
// construction panel with its two tool pages, level buttons and close button, wired to the
// main canvas controller, the home constructor and the camera rig.
#include "core/scene/scene.h"

namespace regolith {

class CameraContainer;
class CanvasController;
class HomeConstructor;

CanvasController& BuildGameUi(Scene& scene, HomeConstructor& home, CameraContainer& rig);

}  // namespace regolith
