/*
 * Shows one inventory slot and turns the player's taps and drags into requests to the canvas and
 * the inventory manager. Redraws arrive through SetItem, which replaces the widget's clone of the
 * item. A drag runs OnBeginDrag, OnDrag and OnEndDrag on the dragged widget, while the widget
 * underneath tests it with AcceptsDrop and asks for the move in OnDrop, by slot and inventory
 * numbers. One highlight frame serves both selection and drop hints, so a drag must first clear
 * any selection.
 */
#include "inventory/inv_slot.h"

#include <string>

#include "analytics/trackers.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/widget_group.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"

namespace regolith {

namespace {

// Judged by equipSlot alone; an item that is not equipment gives null here and counts as no
// backpack.
bool IsBackpack(const ItemPtr& item) {
  const Equipment* e = AsEquipment(item);
  return e && e->equipSlot == EquipmentSlot::Back;
}

}  // namespace

void InvSlot::Start() {
  Manager();
  Controller();
}

// Looked up again on each call until an instance exists, so a widget that starts before the
// manager still finds it later.
InvManager* InvSlot::Manager() {
  if (!manager) manager = InvManager::instance;
  return manager.get();
}

CanvasController* InvSlot::Controller() {
  if (!canvas) canvas = CanvasController::instance;
  return canvas.get();
}

// --- showing

void InvSlot::SetItem(const ItemPtr& newItem, int newIndex, int newInvIndex) {
  if (newItem) {
    item = newItem->Clone();
    if (Image* i = icon.get()) {
      i->sprite = item->icon;
      i->SetEnabled(true);
    }
    // Grid widgets keep their slot's place (equipment widgets are placed one by one); a widget
    // being dragged is away from its grid until the drag ends.
    if (invIndex != kEquipmentInventory && !isDragging) gameObject().SetSiblingIndex(slotIndex);
    if (Text* t = countText.get()) {
      t->SetEnabled(item->countInSlot != 1);
      t->text = std::to_string(item->countInSlot);
    }
    if (SceneObject* k = kindLabel.get(); k && k->activeSelf()) k->SetActive(false);
  } else {
    Clear();
  }
  // The numbers change last, so the sibling index set above comes from the widget's previous
  // slotIndex; code that makes a widget must set slotIndex before the first SetItem.
  invIndex = newInvIndex;
  slotIndex = newIndex;
}

void InvSlot::Clear() {
  item = nullptr;
  if (Image* i = icon.get()) {
    i->sprite = Sprite{};
    i->SetEnabled(false);
  }
  if (highlighted()) highLight(false);
  if (Text* t = countText.get()) t->SetEnabled(false);
  if (SceneObject* k = kindLabel.get(); k && !k->activeSelf()) k->SetActive(true);
}

void InvSlot::highLight(bool activate) {
  if (SceneObject* h = highLightIcon.get(); h && h->activeSelf() != activate) h->SetActive(activate);
}

bool InvSlot::highlighted() const {
  const SceneObject* h = highLightIcon.get();
  return h && h->activeSelf();
}

// --- selection

void InvSlot::SelectSlot() {
  CanvasController* c = Controller();
  if (!c) return;
  // The old selection goes first because DeselectSlot also switches all three buttons off; done
  // after the new selection, it would undo the buttonsControl call below.
  if (InvSlot* selected = c->selectedSlot.get()) {
    const bool same = selected == this;
    selected->DeselectSlot();
    if (same) return;  // a second tap unselects
  }
  if (!item) return;
  c->selectedSlot = this;
  const Invent* player = Manager() ? manager->GetInvent(kPlayerInventory) : nullptr;
  // Splitting needs a second unit and a free slot in the player's inventory, whichever inventory
  // this widget shows. A stack of 1 never offers it.
  const bool split = item->countInSlot >= 2 && player && player->isEmptySlotAvailable();
  highLight(true);
  c->buttonsControl(item->isUsable, split, true);
}

void InvSlot::DeselectSlot() {
  highLight(false);
  if (CanvasController* c = Controller()) {
    if (c->selectedSlot.get() == this) c->selectedSlot = nullptr;
    c->buttonsControl(false, false, false);
  }
}

// --- the drop and room tests

InvSlot* InvSlot::DraggedSlot(const PointerEventData& e) {
  return e.pointerDrag ? e.pointerDrag->GetComponent<InvSlot>() : nullptr;
}

bool InvSlot::checkDragData(const InvSlot* source) const {
  if (!source || !source->item) return false;
  if (slotType == EquipmentSlot::None) return true;
  const Equipment* e = AsEquipment(source->item);
  return e && (e->equipSlot == slotType || e->equipSlot2 == slotType);
}

// An occupied widget with a slot kind reports 0, so AcceptsDrop refuses any stack until it is
// emptied. With a maximum of 20 and 15 held the result is 5; an overfull stack gives 0 rather than
// a negative number.
int InvSlot::checkEqualsItemAndAvailableCount(const InvSlot& source) const {
  if (slotType != EquipmentSlot::None || !item || !source.item) return 0;
  if (source.item->type != item->type) return 0;
  const int room = item->maxCountInSlot - item->countInSlot;
  return room > 0 ? room : 0;
}

bool InvSlot::AcceptsDrop(const InvSlot& source, std::string* refusal) const {
  if (!checkDragData(&source)) return false;
  if (item && checkEqualsItemAndAvailableCount(source) <= 0) return false;
  // Taking the backpack off must not lose what its four slots hold.
  if (source.invIndex == kEquipmentInventory && invIndex != kEquipmentInventory && IsBackpack(source.item)) {
    // This method is const and cannot call Manager(), which stores what it finds, so it falls back
    // to the instance directly.
    const InvManager* m = manager ? manager.get() : InvManager::instance.get();
    std::string why;
    if (m && !m->CanTakeOffBackpack(slotIndex, invIndex, &why)) {
      if (refusal) *refusal = why;
      return false;
    }
  }
  return true;
}

// --- drag and drop

void InvSlot::OnBeginDrag(PointerEventData& /*e*/) {
  // With no item nothing is set up and isDragging stays false, which keeps OnDrag and the return
  // in OnEndDrag from acting.
  if (!item) return;
  // Highlights mean drop targets from here on, so no widget may show one for its selection.
  if (CanvasController* c = Controller(); c && c->selectedSlot) c->selectedSlot->DeselectSlot();
  if (highlighted()) DeselectSlot();
  if (WidgetGroup* g = group.get()) g->blocksRaycasts = false;
  // The copy must be made while the widget is still in its grid, since it takes its parent and
  // sibling index from there.
  MakePlaceHolder();
  SceneObject* parent = gameObject().parent();
  parentToReturn = parent;
  if (auto* r = GetComponent<RectTransform>()) restPosition_ = r->anchoredPosition();
  // Above every panel: the last child of the canvas.
  if (auto* canvasRoot = GetComponentInParent<regolith::Canvas>()) {
    gameObject().SetParent(&canvasRoot->gameObject(), true);
    gameObject().SetAsLastSibling();
  }
  isDragging = true;
  if (CanvasController* c = Controller()) c->draggedSlot = this;
}

void InvSlot::MakePlaceHolder() {
  SceneObject* parent = gameObject().parent();
  SceneObject* copy = scene().Instantiate(gameObject());
  if (!copy || !parent) return;
  copy->SetParent(parent, false);
  copy->SetLocalScale(gameObject().localScale());  // a copy is made at the world scale
  copy->SetSiblingIndex(gameObject().GetSiblingIndex());
  if (auto* from = GetComponent<RectTransform>())
    if (auto* to = copy->GetComponent<RectTransform>()) {
      to->anchorMin = from->anchorMin;
      to->anchorMax = from->anchorMax;
      to->pivot = from->pivot;
      to->sizeDelta = from->sizeDelta;
      to->SetAnchoredPosition(from->anchoredPosition());
    }
  // The copy gets this widget's numbers so that a drop on it names the same slot, and is cleared
  // so that the item is not shown twice.
  if (auto* holder = copy->GetComponent<InvSlot>()) {
    holder->invIndex = invIndex;
    holder->slotIndex = slotIndex;
    holder->slotType = slotType;
    holder->Clear();
  }
  placeHolder = copy;
}

void InvSlot::OnDrag(PointerEventData& e) {
  if (item && isDragging) gameObject().SetPosition(Vec3(e.position.x, e.position.y, 0));
}

void InvSlot::OnDrop(PointerEventData& e) {
  InvSlot* source = DraggedSlot(e);
  InvManager* m = Manager();
  if (!m) return;
  std::string refusal;
  if (source && AcceptsDrop(*source, &refusal)) {
    if (Invent* from = m->GetInvent(source->invIndex)) {
      if (!item)
        from->SwitchItems(source->slotIndex, slotIndex, source->invIndex, invIndex);
      else
        from->fillItems(source->slotIndex, slotIndex, source->invIndex, invIndex);
    }
    highLight(false);
    if (invIndex == kPlayerInventory && source->invIndex == kLootInventory) {
      const Invent* player = m->GetInvent(kPlayerInventory);
      // Read from the inventory after the move, so the event names what the player's slot now
      // holds; this widget's own copy may still date from before the drop.
      if (player && slotIndex < player->slotCount() && player->slot(slotIndex)) {
        Trackers::SendEvent("itemAdd", EventPairs{{"item", player->slot(slotIndex)->name}});
        m->OnLootTaken.Invoke();
      }
    }
  } else if (!refusal.empty()) {
    if (CanvasController* c = Controller()) c->ShowRefusal(refusal);
  }
  m->FireChanged();
}

void InvSlot::OnEndDrag(PointerEventData& e) {
  if (highlighted()) highLight(false);
  // CancelDrag has already cleared isDragging, so an end event that follows it does not send the
  // widget home twice.
  if (e.pointerDrag && isDragging) ReturnHome();
  isDragging = false;
  if (WidgetGroup* g = group.get()) g->blocksRaycasts = true;
}

void InvSlot::CancelDrag() {
  if (!isDragging) return;
  ReturnHome();
  isDragging = false;
  if (WidgetGroup* g = group.get()) g->blocksRaycasts = true;
}

void InvSlot::ReturnHome() {
  if (CanvasController* c = Controller(); c && c->draggedSlot.get() == this) c->draggedSlot = nullptr;
  if (SceneObject* holder = placeHolder.get()) {
    holder->SetActive(false);  // out of the grid and the hit test now; gone at the frame's end
    scene().Destroy(holder);
  }
  placeHolder = nullptr;
  if (SceneObject* parent = parentToReturn.get()) {
    gameObject().SetParent(parent, false);
    gameObject().SetSiblingIndex(slotIndex);
    if (auto* r = GetComponent<RectTransform>()) r->SetAnchoredPosition(restPosition_);
  } else {
    scene().Destroy(&gameObject());  // its grid went while it was dragged
  }
  if (Text* t = countText.get(); t && (!item || item->countInSlot == 1)) t->SetEnabled(false);
}

void InvSlot::OnPointerEnter(PointerEventData& e) {
  if (const InvSlot* source = DraggedSlot(e); source && source != this && AcceptsDrop(*source)) highLight(true);
}

void InvSlot::OnPointerExit(PointerEventData& e) {
  // A wider test than on entering: AcceptsDrop includes checkDragData, so a frame lit for this
  // source goes out even if the room in the stack has changed since.
  if (const InvSlot* source = DraggedSlot(e); source && source != this && checkDragData(source)) highLight(false);
}

}  // namespace regolith
