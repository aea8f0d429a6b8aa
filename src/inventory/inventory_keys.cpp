/*
 * Polls the keys each frame and picks the screen switch from which canvas panel is active at that
 * moment.
 */
#include "inventory/inventory_keys.h"

#include "core/input/input.h"
#include "inventory/canvas_controller.h"

namespace regolith {

void InventoryKeys::Update() {
  CanvasController* c = canvas.get();
  if (!c) return;
  const bool inventoryOpen = c->inventoryUI && c->inventoryUI->activeSelf();
  const bool mainOpen = c->mainUI && c->mainUI->activeSelf();
  // With neither screen active, Tab does nothing.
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
