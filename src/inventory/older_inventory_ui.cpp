/*
 * Draws the older inventory and equipment by handing shared item pointers to slot widgets.
 * InventoryUI subscribes to the inventory's change callback and on each refresh collects its
 * widgets afresh from the scene, pairing them with list entries by position. EquipmentUI instead
 * builds a map from slot kind to widget once, in Start, and looks up each worn item there. A drag
 * ends by firing the inventory's callback, which is what refills the placeholder left in the
 * panel.
 */
#include "inventory/older_inventory_ui.h"

#include <string>

#include "core/log/log.h"
#include "core/ui/image.h"
#include "core/ui/widget_group.h"
#include "items/equipment_manager.h"
#include "items/inventory.h"

namespace regolith {

// --- InventorySlot

void InventorySlot::Start() {
  if (!canvas) canvas = scene().FindWithTag("Canvas");
}

void InventorySlot::AddItem(const ItemPtr& newItem) {
  if (!newItem) return;
  item = newItem;
  if (Image* i = icon.get()) {
    i->sprite = item->icon;
    i->SetEnabled(true);
  }
  isEmpty = false;
}

void InventorySlot::ClearSlot() {
  item = nullptr;
  if (Image* i = icon.get()) {
    i->sprite = Sprite{};
    i->SetEnabled(false);
  }
  isEmpty = true;
}

void InventorySlot::OnBeginDrag(PointerEventData& /*e*/) {
  if (isEmpty) return;
  SceneObject* parent = gameObject().parent();
  // Taken before the widget moves to the canvas; the placeholder needs it, and OnDrop logs it as
  // the place the drag came from.
  index = gameObject().GetSiblingIndex();
  returnParent = parent;
  if (SceneObject* copy = scene().Instantiate(gameObject()); copy && parent) {
    copy->SetParent(parent, false);
    copy->SetLocalScale(gameObject().localScale());  // a copy is made at the world scale
    copy->SetSiblingIndex(index);
    if (auto* s = copy->GetComponent<InventorySlot>()) {
      // The slot kind is set again on the copy, and ClearSlot makes it an empty widget that the
      // next refresh can fill.
      s->equipmentSlot = equipmentSlot;
      s->ClearSlot();
    }
    placeHolder = copy;
  }
  if (SceneObject* c = canvas.get()) {
    gameObject().SetParent(c, true);
    gameObject().SetAsLastSibling();
  }
  if (auto* group = GetComponent<WidgetGroup>()) group->blocksRaycasts = false;
}

void InventorySlot::OnDrag(PointerEventData& e) {
  if (!isEmpty) gameObject().SetPosition(Vec3(e.position.x, e.position.y, 0));
}

void InventorySlot::OnDrop(PointerEventData& e) {
  Log::Info("Drop");
  const InventorySlot* dragged = e.pointerDrag ? e.pointerDrag->GetComponent<InventorySlot>() : nullptr;
  if (dragged && !dragged->isEmpty && equipmentSlot == EquipmentSlot::None)
    Log::Info("cch " + std::to_string(dragged->index) + " " + std::to_string(gameObject().GetSiblingIndex()));
}

void InventorySlot::OnEndDrag(PointerEventData& /*e*/) {
  if (!isEmpty) {
    // Deactivation has to come before the callback below: UpdateUI collects only active widgets,
    // so this one is passed over and the placeholder takes its position in the list.
    gameObject().SetActive(false);  // gone from the panel now, removed at the frame's end
    scene().Destroy(&gameObject());
  }
  if (Inventory* inventory = Inventory::instance.get()) inventory->OnItemChangedCallback.Invoke();
}

// --- InventoryUI

void InventoryUI::Start() {
  inventory = Inventory::instance;
  if (Inventory* i = inventory.get()) i->OnItemChangedCallback.Add(this, &InventoryUI::UpdateUI);
  // The callback reports only later changes, so the list's present contents are drawn here.
  UpdateUI();
}

void InventoryUI::UpdateUI() {
  const Inventory* i = inventory.get();
  SceneObject* parent = itemsParent.get();
  if (!i || !parent) return;
  // Rebuilt on every refresh because a drag replaces one widget object with another, which would
  // leave an old list pointing at a removed one.
  slots.clear();
  for (InventorySlot* s : parent->GetComponentsInChildren<InventorySlot>())
    if (s->gameObject().activeInHierarchy()) slots.emplace_back(s);
  for (size_t n = 0; n < slots.size(); ++n) {
    // With 3 items and 5 widgets, widgets 0 to 2 are given the items and 3 and 4 are cleared;
    // items beyond the last widget are not shown.
    if (n < i->items.size())
      slots[n]->AddItem(i->items[n]);  // an empty entry leaves the widget as it was
    else
      slots[n]->ClearSlot();
  }
}

// --- EquipmentUI

void EquipmentUI::Start() {
  manager = EquipmentManager::instance;
  if (EquipmentManager* m = manager.get()) m->OnEquipChangedCallback.Add(this, &EquipmentUI::UpdateEquipment);
  for (const Ref<InventorySlot>& s : slots) {
    if (!s || s->equipmentSlot == EquipmentSlot::None) continue;
    // If two widgets have the same kind, the later one in the list replaces the earlier.
    links[s->equipmentSlot] = s;
    Log::Info(std::string("add link ") + EquipmentSlotName(s->equipmentSlot));
  }
}

void EquipmentUI::UpdateEquipment() {
  const EquipmentManager* m = manager.get();
  if (!m) return;
  Log::Info("Update !!! " + std::to_string(m->currentEquipment.size()) + "  //  ");
  for (const auto& worn : m->currentEquipment) {
    // Empty entries and items without a slot kind are passed over, since no link exists for them.
    if (!worn || worn->equipSlot == EquipmentSlot::None) continue;
    Log::Info(std::string(" present ") + EquipmentSlotName(worn->equipSlot));
    auto link = links.find(worn->equipSlot);
    if (link != links.end() && link->second) link->second->AddItem(worn);
  }
}

}  // namespace regolith
