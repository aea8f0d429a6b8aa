/*
 * Implements the slot operations of a single inventory and the exchanges between two. Add and
 * fillItems pour units into stacks with room, while SwitchItems swaps whole slots. An exchange
 * between inventories finds its target by number through the manager and is checked against the
 * backpack rule before anything moves. Stored items are clones, so the caller's item stays its
 * own.
 */
#include "items/invent.h"

#include <utility>

#include "items/backpack_rule.h"
#include "items/inv_manager.h"

namespace regolith {

namespace {

bool Holds(const std::vector<ItemPtr>& slots, int i) {
  return i >= 0 && i < static_cast<int>(slots.size()) && slots[static_cast<size_t>(i)] != nullptr;
}

bool Inside(const std::vector<ItemPtr>& slots, int i) { return i >= 0 && i < static_cast<int>(slots.size()); }

}  // namespace

// Slots are appended, so existing contents keep their indexes. The manager is replaced by the
// static instance; a caller that wants another sets it afterwards.
void Invent::Init(int count) {
  manager = InvManager::instance;
  for (int i = 0; i < count; ++i) items.emplace_back();
}

void Invent::reinit(int count) {
  // Stops early when no slots are left, so a count above the size is harmless.
  for (int i = 0; i < count && !items.empty(); ++i) items.pop_back();
}

void Invent::InitLoading(std::vector<ItemPtr> tm) { items = std::move(tm); }

bool Invent::Add(const Item* newItem) {
  if (!newItem) return false;
  // An item with a maximum of 1 has no stack to join, so it goes straight to an empty slot.
  if (newItem->maxCountInSlot == 1) {
    const int empty = findIndexEmptySlot();
    if (empty < 0) return false;
    items[static_cast<size_t>(empty)] = newItem->Clone();
    return true;
  }
  ItemPtr poured = newItem->Clone();
  // With 5 units and a stack at 7 of 10, 3 are poured in and the remaining 2 become a new stack in
  // the lowest empty slot.
  const int rest = fillSlotByType(*poured);
  if (rest > 0) {
    const int empty = findIndexEmptySlot();
    if (empty < 0) return false;  // what was poured into stacks stays there
    ItemPtr stack = newItem->Clone();
    stack->countInSlot = rest;
    items[static_cast<size_t>(empty)] = std::move(stack);
  }
  return true;
}

// Returns the units that found no room. Only the type and count of fillItem are read; its own
// count is not reduced.
int Invent::fillSlotByType(Item& fillItem) {
  int rest = fillItem.countInSlot;
  while (rest > 0) {
    const int i = findIndexNotFullItemOfType(fillItem.type);
    if (i < 0) return rest;
    Item& stack = *items[static_cast<size_t>(i)];
    const int room = stack.maxCountInSlot - stack.countInSlot;
    if (room >= rest) {
      stack.countInSlot += rest;
      return 0;
    }
    // This stack is now full, so the next search passes over it and the loop moves on or runs out
    // of stacks.
    stack.countInSlot = stack.maxCountInSlot;
    rest -= room;
  }
  return rest;
}

int Invent::findIndexEmptySlot() const {
  for (int i = 0; i < slotCount(); ++i)
    if (!items[static_cast<size_t>(i)]) return i;
  return -1;
}

std::optional<std::vector<int>> Invent::findAllIndexesEmptySlots() const {
  std::vector<int> found;
  for (int i = 0; i < slotCount(); ++i)
    if (!items[static_cast<size_t>(i)]) found.push_back(i);
  if (found.empty()) return std::nullopt;
  return found;
}

int Invent::findIndexNotFullItemOfType(ItemType findType) const {
  for (int i = 0; i < slotCount(); ++i) {
    const ItemPtr& item = items[static_cast<size_t>(i)];
    // The strict comparison guarantees room for at least one unit, which the pouring loops here
    // and in GetAllLoot rely on to make progress.
    if (item && item->type == findType && item->countInSlot < item->maxCountInSlot) return i;
  }
  return -1;
}

std::optional<std::vector<int>> Invent::findAllIndexesNotFullItemsOfType(ItemType findType) const {
  std::vector<int> found;
  for (int i = 0; i < slotCount(); ++i) {
    const ItemPtr& item = items[static_cast<size_t>(i)];
    if (item && item->type == findType && item->countInSlot < item->maxCountInSlot) found.push_back(i);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

void Invent::Remove(const Item* item) {
  if (item)
    for (ItemPtr& slot : items)
      if (slot.get() == item) {
        slot.reset();
        break;
      }
  // Fires even when no slot matched.
  if (manager) manager->FireChanged();
}

void Invent::RemoveItemByNum(int i) {
  if (Inside(items, i)) items[static_cast<size_t>(i)].reset();
  if (manager) manager->FireChanged();
}

void Invent::SwitchItems(int from, int to, int fromInv, int toInv) {
  if (fromInv == toInv) {
    // Inside one inventory no manager is needed and the backpack rule does not apply, since
    // nothing is put on or taken off.
    if (Inside(items, from) && Inside(items, to))
      std::swap(items[static_cast<size_t>(from)], items[static_cast<size_t>(to)]);
    return;
  }
  InvManager* inventories = manager.get();
  if (!inventories) return;
  Invent* target = inventories->GetInvent(toInv);
  // PlanExchange reads both slots without checking, so both indexes must be valid by this point.
  if (!target || !Inside(items, from) || !Inside(target->items, to)) return;

  // The plan has to be made before the swap, because it works out the result from the slots as
  // they are now.
  const BackpackPlan plan = PlanExchange(*inventories, *this, from, fromInv, *target, to, toInv);
  if (!plan.allowed) {
    inventories->OnMoveRefused.Invoke(plan.why);
    return;
  }
  std::swap(items[static_cast<size_t>(from)], target->items[static_cast<size_t>(to)]);
  if (plan.change > 0) {
    // The slots are added after the swap, once the backpack is in the equipment inventory.
    inventories->SetBackpack(true);
  } else if (plan.change < 0) {
    if (Invent* player = inventories->GetInvent(kPlayerInventory))
      for (auto [extra, kept] : plan.moves)
        std::swap(player->items[static_cast<size_t>(extra)], player->items[static_cast<size_t>(kept)]);
    inventories->SetBackpack(false);
  }
}

// Types are not compared here: the caller must choose a matching stack, as GetAllLoot does through
// findIndexNotFullItemOfType.
void Invent::fillItems(int from, int to, int fromInv, int toInv) {
  Invent* target = this;
  if (fromInv != toInv) target = manager ? manager->GetInvent(toInv) : nullptr;
  if (!target || !Holds(items, from) || !Holds(target->items, to)) return;
  Item& source = *items[static_cast<size_t>(from)];
  Item& stack = *target->items[static_cast<size_t>(to)];
  // Pouring a stack into itself would add its count and then empty the slot, losing the units.
  if (&source == &stack) return;
  const int room = stack.maxCountInSlot - stack.countInSlot;
  // With 6 units and a stack at 8 of 10, the room is 2: the target becomes 10 and the source keeps
  // 4. If everything fits, the source slot is emptied instead.
  if (room < source.countInSlot) {
    stack.countInSlot = stack.maxCountInSlot;
    source.countInSlot -= room;
    return;
  }
  stack.countInSlot += source.countInSlot;
  items[static_cast<size_t>(from)].reset();
}

// An occupied slot keeps its item and only gets the new count; newItem matters only for an empty
// slot. The count is set as given, without comparing it to the stack's maximum.
void Invent::UpdateCountOfItems(const Item* newItem, int num, int count) {
  if (!Inside(items, num)) return;
  ItemPtr& slot = items[static_cast<size_t>(num)];
  if (count == 0) {
    slot.reset();
    return;
  }
  if (!slot) {
    if (!newItem) return;
    slot = newItem->Clone();
  }
  slot->countInSlot = count;
}

bool Invent::isEmptySlotAvailable() const { return findIndexEmptySlot() >= 0; }

// Adds up units, not stacks: two stacks of 4 and 6 give 10.
int Invent::GetSummMetall() const {
  int sum = 0;
  for (const ItemPtr& item : items)
    if (item && item->type == ItemType::Metall) sum += item->countInSlot;
  return sum;
}

void InvBackpack::Start() {
  // Keeps the manager that InvManager set when it created this inventory.
  if (!manager) manager = InvManager::instance;
}

bool InvBackpack::isEmptySlotAvailable() const { return Invent::isEmptySlotAvailable(); }

}  // namespace regolith
