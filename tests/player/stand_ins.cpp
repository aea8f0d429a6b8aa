// Temporary: just enough of the item model and the movement for the player's tests to link while
// those modules are being written. Delete this file when items and movement are in the tree.
#include "items/inv_manager.h"
#include "items/invent.h"
#include "items/item.h"
#include "player/movement.h"

namespace regolith {

ItemPtr Item::Clone() const { return std::make_shared<Item>(*this); }
ItemPtr Equipment::Clone() const { return std::make_shared<Equipment>(*this); }
void Equipment::Use() {}

void Invent::Init(int count) {
  manager = InvManager::instance;
  for (int i = 0; i < count; ++i) items.push_back(nullptr);
}
bool Invent::Add(const Item* newItem) {
  if (!newItem) return false;
  for (ItemPtr& slot : items)
    if (!slot) {
      slot = newItem->Clone();
      return true;
    }
  return false;
}
bool Invent::isEmptySlotAvailable() const {
  for (const ItemPtr& slot : items)
    if (!slot) return true;
  return false;
}

void InvManager::Start() {
  for (int size : {kPlayerSlots, kEquipmentSlots, kLootSlots}) {
    auto* invent = scene().CreateObject("Invent", &gameObject())->AddComponent<Invent>();
    invent->Init(size);
    invents.push_back(invent);
  }
  FireChanged();
}
bool InvManager::AddToInventory(const Item* item, int numInv) {
  if (numInv != 0 || !item) return false;
  const bool added = invents[0]->Add(item);
  if (added) FireChanged();
  return added;
}
Invent* InvManager::GetInvent(int num) const {
  return num >= 0 && num < static_cast<int>(invents.size()) ? invents[static_cast<size_t>(num)].get() : nullptr;
}
bool InvManager::HasPickInBackpack() const {
  for (const ItemPtr& item : invents[0]->items)
    if (item && item->name == "Picker") return true;
  return false;
}
void InvManager::OpenLoot(Invent& container) {
  invents[2] = &container;
  FireChanged();
  OnLootOpened.Invoke();
}

void Movement::Awake() {}
void Movement::Start() {}
void Movement::Update() {}
void Movement::OnAnimatorMove() {}
void Movement::ChangeMoveType(MoveTypes _mType) { moveType = _mType; }
void Movement::StopNavigateMotions() { moveType = MoveTypes::joystickForward; }
void Movement::StartPickUp() {}
void Movement::StartLoot() {}
void Movement::StartMine() {}
void Movement::EndMine() {}

}  // namespace regolith
