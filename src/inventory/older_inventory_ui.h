#pragma once
// The older single inventory's panel, from before the slot inventories: InventoryUI fills its
// slot widgets (InventorySlot) from the older inventory's flat list (Inventory), and EquipmentUI
// shows what the older wearing path (EquipmentManager) wears, one widget per slot kind. The
// widgets hold the very items of the list, not copies. They can be dragged, but a drop moves
// nothing: the dragged widget is removed at the end of its drag and the next refresh fills the
// copy it left in its place.
#include <map>
#include <vector>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/event_handlers.h"
#include "items/item.h"

namespace regolith {

class EquipmentManager;
class Image;
class Inventory;

class InventorySlot : public Behaviour,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler,
                      public DropHandler,
                      public PointerEnterHandler,
                      public PointerExitHandler {
 public:
  Ref<Image> icon;
  ItemPtr item;
  bool isEmpty = true;
  EquipmentSlot equipmentSlot = EquipmentSlot::None;  // scene data: a kind for the older equipment panel
  Ref<SceneObject> returnParent;
  int index = 0;
  Ref<SceneObject> placeHolder;
  Ref<SceneObject> canvas;  // the main canvas's object, found on the first frame

  void Start() override;

  void AddItem(const ItemPtr& newItem);  // an absent item changes nothing
  void ClearSlot();
  void UseItem() {}

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnDrop(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& /*e*/) override {}
  void OnPointerExit(PointerEventData& /*e*/) override {}
};

class InventoryUI : public Behaviour {
 public:
  Ref<SceneObject> itemsParent;  // scene data: the parent of the panel's slot widgets
  Ref<Inventory> inventory;      // the single instance, taken on the first frame
  std::vector<Ref<InventorySlot>> slots;

  void Start() override;
  void UpdateUI();
};

class EquipmentUI : public Behaviour {
 public:
  Ref<EquipmentManager> manager;          // the single instance, taken on the first frame
  std::vector<Ref<InventorySlot>> slots;  // scene data
  std::map<EquipmentSlot, Ref<InventorySlot>> links;

  void Start() override;
  void UpdateEquipment();
};

}  // namespace regolith
