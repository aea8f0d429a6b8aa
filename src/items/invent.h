#pragma once
// Invent: one slot inventory, a fixed-length row of slots, each empty or holding one item stack
// (a clone owned by that slot). The player's slots, the equipment slots, every loot container
// and the open loot view are each one Invent; the inventory manager (InvManager) owns the list
// of open inventories and numbers them (0 player, 1 equipment, 2 loot view).
//
// Slots never shift: an emptied slot stays an empty entry in place. Only Init (grow at the end)
// and reinit (shrink from the end) change the slot count. None of the operations fires the
// manager's change notification unless its comment says so.
#include <optional>
#include <vector>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

class InvManager;

class Invent : public Behaviour {
 public:
  std::vector<ItemPtr> items;  // the slots; an empty entry is an empty slot
  Ref<InvManager> manager;

  // manager := the inventory manager; appends `count` empty slots.
  void Init(int count);
  // Removes the last slot `count` times, with whatever it holds.
  void reinit(int count);
  // The given list becomes the slot list.
  void InitLoading(std::vector<ItemPtr> tm);

  // Stores a clone of `newItem`, filling stacks of its type first (lowest index first), then
  // the lowest empty slot. False when it is absent or not every unit found room; units poured
  // into stacks before room ran out stay there.
  bool Add(const Item* newItem);
  bool Add(const ItemPtr& newItem) { return Add(newItem.get()); }

  int findIndexEmptySlot() const;
  // Every empty index in ascending order; nullopt (not an empty list) when there is none.
  std::optional<std::vector<int>> findAllIndexesEmptySlots() const;
  int findIndexNotFullItemOfType(ItemType findType) const;
  std::optional<std::vector<int>> findAllIndexesNotFullItemsOfType(ItemType findType) const;

  // Empties the slot holding this very instance; then fires the change notification.
  void Remove(const Item* item);
  // Empties slot i when it exists; fires the change notification in every case.
  void RemoveItemByNum(int i);
  // Moves or swaps: this inventory (number fromInv) is the source, inventory toInv the target.
  // Moving the backpack into or out of the equipment inventory grows or shrinks the player's.
  void SwitchItems(int from, int to, int fromInv, int toInv);
  // Pours the stack at `from` into the same-kind stack at `to` of inventory toInv.
  void fillItems(int from, int to, int fromInv, int toInv);
  // count 0 empties slot num; else puts a clone of newItem there if empty, then sets its count.
  void UpdateCountOfItems(const Item* newItem, int num, int count);
  virtual bool isEmptySlotAvailable() const;
  int GetSummMetall() const;

  int slotCount() const { return static_cast<int>(items.size()); }
  const ItemPtr& slot(int i) const { return items[static_cast<size_t>(i)]; }

 private:
  int fillSlotByType(Item& fillItem);
};

// The player's inventory (8 slots, 12 with a backpack worn).
class InvBackpack : public Invent {
 public:
  void Start() override;
  bool isEmptySlotAvailable() const override;
};

}  // namespace regolith
