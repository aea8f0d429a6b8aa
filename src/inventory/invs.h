#pragma once
// Invs: one slot grid of the inventory screens, bound to one inventory of the inventory manager
// (0 player, 1 equipment, 2 loot). It owns the list of its slot widgets (InvSlot; the list index
// is the slot index) and redraws them from the inventory on every change notification; the
// player's grid grows by the backpack's four widgets, made from `slotTemplate`, while the
// backpack is worn. Widgets past the inventory's slot count are left as they are.
#include <vector>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"
#include "items/inv_manager.h"

namespace regolith {

class CanvasController;
class InvSlot;

class Invs : public Behaviour, public InventoryGrid {
 public:
  Ref<InvManager> manager;  // the single instances; SetNum takes the manager if it runs first
  Ref<CanvasController> canvas;
  std::vector<Ref<InvSlot>> slots;  // scene data
  int num = 0;
  TemplateId slotTemplate;        // scene data: the widget made for each backpack slot
  Ref<SceneObject> backpackHint;  // optional scene data: shown where the backpack's widgets go, without them

  void Start() override;

  // Binds the grid to inventory `number` and redraws on every change notification.
  void SetNum(int number) override;
  void UpdateSlots();
  void unselectAll();
  void highlightAllEmptyAndType() {}
  // Adds (true) or removes (false) the widgets of slots 8 to 11.
  void activateBackpackSlots(bool act) override;

  // The widget of slot `index`, or nullptr.
  InvSlot* SlotWidget(int index) const;
};

}  // namespace regolith
