#include "inventory/inventory_keys.h"

#include "core/input/input.h"
#include "inventory/canvas_controller.h"
#include "inventory/pause_menu.h"

namespace regolith {

void InventoryKeys::Update() {
  CanvasController* c = canvas.get();
  if (!c) return;
  if (PauseMenu::instance && PauseMenu::instance->paused()) return;  // the menu has the keys
  const bool inventoryOpen = c->inventoryUI && c->inventoryUI->activeSelf();
  const bool mainOpen = c->mainUI && c->mainUI->activeSelf();
  if (Input::GetKeyDown(KeyCode::Tab)) {
    if (inventoryOpen)
      c->ShowMain();
    else if (mainOpen)
      c->ShowInventory();
  } else if (Input::GetKeyDown(KeyCode::Escape) && inventoryOpen) {
    c->ShowMain();
  }
}

}  // namespace regolith
