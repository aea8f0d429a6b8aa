#pragma once
// InventoryKeys: the keyboard's way to the inventory screen, beside the HUD's button: Tab opens it
// from the main screen and closes it again, Escape closes the inventory or loot screen. While the game is paused the
// pause menu has the keys. It sits on the main canvas's object and asks the canvas to switch.
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CanvasController;

class InventoryKeys : public Behaviour {
 public:
  Ref<CanvasController> canvas;

  void Update() override;
};

}  // namespace regolith
