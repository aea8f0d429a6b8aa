#pragma once
// The main screen's HUD: the survival bars with the player's health caption (top left), the
// bar of the creature being fought (top middle, shown while one is tracked), the use, attack
// and quick-weapon buttons at the right thumb, and the inventory button (top right).
#include "core/scene/scene.h"

namespace regolith {

class CanvasController;

void BuildHud(SceneObject& mainScreen, CanvasController& canvas);

}  // namespace regolith
