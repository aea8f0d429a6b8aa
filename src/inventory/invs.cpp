/*
 * Keeps a grid of slot widgets in step with one inventory. SetNum chooses the inventory,
 * subscribes UpdateSlots to its manager's change callback and blanks the active widgets; each
 * notification then hands every matching widget a clone of its slot's item. activateBackpackSlots
 * lengthens or shortens the same list that UpdateSlots walks.
 */
#include "inventory/invs.h"

#include "inventory/canvas_controller.h"
#include "inventory/inv_slot.h"

namespace regolith {

void Invs::Start() {
  if (!manager) manager = InvManager::instance;
  canvas = CanvasController::instance;
}

void Invs::SetNum(int number) {
  if (!manager) manager = InvManager::instance;
  num = number;
  // The Contains test keeps a repeated SetNum from subscribing twice and redrawing twice per
  // change.
  if (InvManager* m = manager.get(); m && !m->OnInvChangedCallback.Contains(this, &Invs::UpdateSlots))
    m->OnInvChangedCallback.Add(this, &Invs::UpdateSlots);
  for (size_t i = 0; i < slots.size(); ++i)
    if (InvSlot* s = slots[i].get(); s && s->gameObject().activeSelf()) s->SetItem(nullptr, static_cast<int>(i), num);
}

void Invs::UpdateSlots() {
  const Invent* inv = manager ? manager->GetInvent(num) : nullptr;
  if (!inv) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int index = static_cast<int>(i);
    InvSlot* s = slots[i].get();
    if (!s || index >= inv->slotCount()) continue;
    const ItemPtr& held = inv->slot(index);
    s->SetItem(held ? held->Clone() : nullptr, index, num);
  }
}

void Invs::unselectAll() {
  for (const Ref<InvSlot>& s : slots)
    if (s && s->highlighted()) s->highLight(false);
}

void Invs::activateBackpackSlots(bool act) {
  if (SceneObject* hint = backpackHint.get()) hint->SetActive(!act);
  if (act) {
    for (int i = 0; i < kBackpackSlots; ++i) {
      SceneObject* o = scene().Instantiate(slotTemplate, &gameObject());
      InvSlot* s = o ? o->GetComponent<InvSlot>() : nullptr;
      if (!s) continue;
      // Its numbers before its first redraw, so that redraw keeps it in its place.
      s->slotIndex = static_cast<int>(slots.size());
      s->invIndex = num;
      slots.emplace_back(s);
    }
    return;
  }
  // Goes from the last backpack slot, 11, down to 8, so each erase leaves the lower indices still
  // to be visited unchanged.
  for (int i = kPlayerSlots + kBackpackSlots - 1; i >= kPlayerSlots; --i) {
    if (static_cast<size_t>(i) >= slots.size()) continue;
    if (InvSlot* s = slots[static_cast<size_t>(i)].get()) {
      // Deselected before it is destroyed, so the canvas does not keep it as the selection with
      // its buttons on.
      if (canvas && canvas->selectedSlot.get() == s) s->DeselectSlot();
      SceneObject& o = s->gameObject();
      o.SetParent(nullptr, false);
      o.SetActive(false);
      scene().Destroy(&o);
    }
    slots.erase(slots.begin() + i);
  }
}

InvSlot* Invs::SlotWidget(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<size_t>(index)].get();
}

}  // namespace regolith
