#pragma once
// InvSlot: one slot widget of an inventory grid (Invs). It shows its own copy of one slot's item
// (icon and stack count) and never changes the inventory by that copy; a tap selects it, which
// drives the main canvas's use, split and remove buttons; and it takes part in drag and drop: a
// stack is dragged from one widget and dropped on another, possibly of another inventory, where
// it moves into an empty slot or pours into a stack of the same kind with room.
//
// A drop is offered only where it would do something, and the widget under a dragged stack
// lights its highlight frame when it is such a place: the widget's kind (`slotType`) takes the
// item (None takes every item, a kind takes equipment of that kind through its equipSlot or
// equipSlot2), and the widget is empty or holds a same-kind stack with room. Taking the backpack
// off is offered only where the inventory manager says nothing would be lost; a drop anywhere
// else tells the player why on the notice line.
//
// During a drag the widget draws above every panel (it is moved to the top of the canvas) and
// lets pointer hits through, and an empty copy of it (`placeHolder`) keeps its place in the grid;
// dropping the stack back on that copy changes nothing. The widget owns the placeholder.
//
// The widget's object is built by the slot template (content/widgets.h: SlotWidget): a Button
// (the tap), a WidgetGroup (the hit switch), and the children it refers to (icon, count, frame).
#include <string>

#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/event_handlers.h"
#include "items/item.h"

namespace regolith {

class CanvasController;
class Image;
class InvManager;
class Text;
class WidgetGroup;

class InvSlot : public Behaviour,
                public BeginDragHandler,
                public DragHandler,
                public EndDragHandler,
                public DropHandler,
                public PointerEnterHandler,
                public PointerExitHandler {
 public:
  Ref<InvManager> manager;  // the single instances, taken when first needed
  Ref<CanvasController> canvas;

  ItemPtr item;  // the widget's own copy of the slot's item, or none
  Ref<Image> icon;
  Ref<SceneObject> highLightIcon;  // the frame shown while selected or while a valid drop target
  Ref<Text> countText;
  Ref<WidgetGroup> group;      // lets pointer hits through while the widget is dragged
  Ref<SceneObject> kindLabel;  // optional: names what an equipment widget takes, shown while empty
  int invIndex = 0;            // 0 player, 1 equipment, 2 loot
  int slotIndex = 0;
  Ref<SceneObject> parentToReturn;
  Ref<SceneObject> placeHolder;
  EquipmentSlot slotType = EquipmentSlot::None;  // scene data: the kind of item it takes
  bool isDragging = false;

  void Start() override;

  // Shows a clone of `newItem` (or clears), then takes the widget's slot and inventory numbers.
  void SetItem(const ItemPtr& newItem, int newIndex, int newInvIndex);
  void Clear();
  void highLight(bool activate);
  bool highlighted() const;
  const ItemPtr& GetItem() const { return item; }

  // The tap: selects the widget (a second tap unselects); an empty widget selects nothing.
  void SelectSlot();
  void DeselectSlot();

  // Puts a widget being dragged back in its place, dropping nothing (its screen is closing).
  void CancelDrag();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDrop(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Whether a stack dragged from `source` may be dropped here, and if not because taking the
  // backpack off would lose items, why (in the player's words).
  bool AcceptsDrop(const InvSlot& source, std::string* refusal = nullptr) const;

 private:
  InvManager* Manager();
  CanvasController* Controller();
  // The drop test: the dragged widget holds an item of a kind this widget takes.
  static InvSlot* DraggedSlot(const PointerEventData& e);
  bool checkDragData(const InvSlot* source) const;
  // The room test: how many units of the dragged stack this widget's stack still takes.
  int checkEqualsItemAndAvailableCount(const InvSlot& source) const;
  void MakePlaceHolder();
  void ReturnHome();

  Vec2 restPosition_;  // the widget's anchored position before the drag, put back after it
};

}  // namespace regolith
