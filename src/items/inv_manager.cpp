/*
 * Creates the numbered inventories and runs the operations that span them: pickup, taking loot,
 * spending and growing or shrinking the player's slots. Slot changes are mostly left to Invent,
 * which finds its partner inventory back through GetInvent, so an inventory needs its manager set
 * before it can exchange items. Invent's moves and additions do not notify, so the methods here
 * fire the change callback after using them. Start has to run first: until then GetInvent returns
 * null and most calls do nothing.
 */
#include "items/inv_manager.h"

#include "analytics/trackers.h"
#include "items/backpack_rule.h"

namespace regolith {

namespace {

int UnitsOfType(const Invent& inventory, ItemType type) {
  int units = 0;
  for (const ItemPtr& item : inventory.items)
    if (item && item->type == type) units += item->countInSlot;
  return units;
}

// GetAllLoot compares this sum before and after to learn whether anything left the loot.
int AllUnits(const Invent& inventory) {
  int units = 0;
  for (const ItemPtr& item : inventory.items)
    if (item) units += item->countInSlot;
  return units;
}

// The stack of `type` with the fewest units (the lowest index among equals); stacks of 1000 units
// or more are never chosen. -1 when there is none.
int indexMinCountOfType(const Invent& inventory, ItemType type) {
  int index = -1;
  int fewest = 1000;
  for (int i = 0; i < inventory.slotCount(); ++i) {
    const ItemPtr& item = inventory.slot(i);
    if (item && item->type == type && item->countInSlot < fewest) {
      fewest = item->countInSlot;
      index = i;
    }
  }
  return index;
}

}  // namespace

void InvManager::Start() {
  // The position in invents is the inventory's number, so the three calls below must stay in the
  // order player, equipment, loot.
  const auto create = [this](const char* name, bool backpack, int slots) {
    SceneObject* object = scene().CreateObject(name, &gameObject());
    Invent* inventory = backpack ? object->AddComponent<InvBackpack>() : object->AddComponent<Invent>();
    inventory->Init(slots);
    // Init has just set manager from the static instance; this binds the inventory to the manager
    // that made it.
    inventory->manager = this;
    invents.emplace_back(inventory);
  };
  create("PlayerInventory", true, kPlayerSlots);
  create("EquipmentInventory", false, kEquipmentSlots);
  create("LootView", false, kLootSlots);
  if (playerInvs) playerInvs->SetNum(kPlayerInventory);
  if (EquipInvs) EquipInvs->SetNum(kEquipmentInventory);
  if (lootInvs) lootInvs->SetNum(kLootInventory);
  FireChanged();
}

// Turning off cuts the last four slots with whatever they hold, so their contents must be moved
// out first, as Invent::SwitchItems does. No change notification is fired here.
void InvManager::SetBackpack(bool act) {
  Invent* player = GetInvent(kPlayerInventory);
  if (!player) return;
  // The player inventory is 8 or 12 slots: a second "on" or "off" changes nothing.
  if (act && player->slotCount() < kPlayerSlots + kBackpackSlots) {
    if (playerInvs) playerInvs->activateBackpackSlots(true);
    player->Init(kBackpackSlots);
    player->manager = this;
  } else if (!act && player->slotCount() > kPlayerSlots) {
    if (playerInvs) playerInvs->activateBackpackSlots(false);
    player->reinit(kBackpackSlots);
  }
}

bool InvManager::AddToInventory(const Item* item, int numInv, int* unitsLeft) {
  // Set before the checks, so each early return reports the whole stack as left over.
  if (unitsLeft) *unitsLeft = item ? item->countInSlot : 0;
  Invent* player = GetInvent(kPlayerInventory);
  if (numInv != kPlayerInventory || !item || !player) return false;
  // With an empty slot, Add can place whatever does not fit into existing stacks, so nothing is
  // left over.
  if (player->isEmptySlotAvailable()) {
    const bool stored = player->Add(item);
    if (stored && unitsLeft) *unitsLeft = 0;
    FireChanged();
    return stored;
  }
  // An item that does not stack needs an empty slot of its own.
  if (item->maxCountInSlot <= 1) return false;
  if (player->findIndexNotFullItemOfType(item->type) < 0) return false;
  // No empty slot: the units are poured into the stacks of their type that have room.
  const int before = UnitsOfType(*player, item->type);
  // Add returns false even when part of the units went in, so the part taken is measured by the
  // change in the total. With 5 units and one stack at 7 of 10, the total goes from 7 to 10: 3
  // taken, 2 left, result false.
  const bool everyUnit = player->Add(item);
  const int taken = UnitsOfType(*player, item->type) - before;
  if (unitsLeft) *unitsLeft = everyUnit ? 0 : item->countInSlot - taken;
  if (taken != 0) FireChanged();
  return everyUnit;
}

// The pointer is null for a number outside the list, which callers test for.
Invent* InvManager::GetInvent(int num) const {
  if (num < 0 || num >= static_cast<int>(invents.size())) return nullptr;
  return invents[static_cast<size_t>(num)].get();
}

bool InvManager::IsLootEmpty() const {
  const Invent* loot = GetInvent(kLootInventory);
  if (!loot) return false;
  for (const ItemPtr& item : loot->items)
    if (item) return true;
  return false;
}

void InvManager::GetAllLoot() {
  Invent* loot = GetInvent(kLootInventory);
  Invent* player = GetInvent(kPlayerInventory);
  if (!loot || !player) return;
  // Each item present at the start is visited once, at the slot it was in.
  const std::vector<ItemPtr> snapshot = loot->items;
  const int unitsBefore = AllUnits(*loot);
  for (int from = 0; from < static_cast<int>(snapshot.size()); ++from) {
    const ItemPtr& p = snapshot[static_cast<size_t>(from)];
    if (!p) continue;
    if (p->maxCountInSlot >= 1) {
      // Each pass either empties the loot slot or fills one player stack to its maximum, so the
      // loop ends. A loot stack of 6 against player stacks at 8 and 7 of 10 leaves 4, then 1.
      while (loot->slot(from) && loot->slot(from)->countInSlot != 0) {
        const int to = player->findIndexNotFullItemOfType(p->type);
        if (to < 0) break;
        loot->fillItems(from, to, kLootInventory, kPlayerInventory);
      }
    }
    if (loot->slot(from)) {
      // What no stack could take goes to an empty slot. Exchanging with an empty slot is a plain
      // move, and with no empty slot the rest stays in the loot.
      const int to = player->findIndexEmptySlot();
      if (to >= 0) loot->SwitchItems(from, to, kLootInventory, kPlayerInventory);
    }
    Trackers::SendEvent("itemAdd", EventPairs{{"item", p->name}});
  }
  FireChanged();
  // The change notification goes out regardless, but this one only if the loot holds fewer units
  // than at the start.
  if (AllUnits(*loot) < unitsBefore) OnLootTaken.Invoke();
}

bool InvManager::spendItems(ItemType inType, int count) {
  Invent* player = GetInvent(kPlayerInventory);
  // The total is checked before the first unit is spent, so a shortage costs nothing.
  if (!player || UnitsOfType(*player, inType) < count) return false;
  for (int i = 0; i < count; ++i) {
    // The smallest stack is looked up again for each unit. Spending 4 from stacks of 3 and 5 uses
    // up the 3 and empties its slot, then takes the 5 down to 4. The change notification fires
    // once per unit.
    const int index = indexMinCountOfType(*player, inType);
    if (index < 0) return false;
    // Spending one unit.
    ItemPtr& stack = player->items[static_cast<size_t>(index)];
    if (stack->countInSlot < 2)
      stack.reset();
    else
      --stack->countInSlot;
    FireChanged();
  }
  return true;
}

Equipment* InvManager::GetCurrentWeapon() const {
  const Invent* equipment = GetInvent(kEquipmentInventory);
  // slot() does not check its index, so the count is tested first.
  if (!equipment || equipment->slotCount() <= kWeaponSlot) return nullptr;
  return AsEquipment(equipment->slot(kWeaponSlot));
}

Equipment* InvManager::GetFastSlotItem() const {
  const Invent* equipment = GetInvent(kEquipmentInventory);
  if (!equipment || equipment->slotCount() <= kFastSlot) return nullptr;
  return AsEquipment(equipment->slot(kFastSlot));
}

// Looks for the exact item name, and only in the player's own slots; a pick in an equipment slot
// does not count.
bool InvManager::HasPickInBackpack() const {
  const Invent* player = GetInvent(kPlayerInventory);
  if (!player) return false;
  for (const ItemPtr& item : player->items)
    if (item && item->name == "Picker") return true;
  return false;
}

void InvManager::OpenLoot(Invent& container) {
  if (invents.size() <= kLootInventory) return;  // before the first frame there is no loot view
  // The container needs the manager to find the other inventories when its items are moved out.
  container.manager = this;
  // From here number 2 means this container itself, not a copy, so taking loot empties the
  // container directly.
  invents[kLootInventory] = &container;
  FireChanged();
  OnLootOpened.Invoke();
}

bool InvManager::CanTakeOffBackpack(int to, int toInv, std::string* why) const {
  const Invent* equipment = GetInvent(kEquipmentInventory);
  const Invent* target = GetInvent(toInv);
  // With no valid target there is no move to refuse, so the answer is true; the same goes when no
  // backpack is worn.
  if (!equipment || !target || to < 0 || to >= target->slotCount()) return true;
  int from = -1;
  for (int i = 0; i < equipment->slotCount() && from < 0; ++i)
    if (IsBackpack(equipment->slot(i).get())) from = i;
  if (from < 0) return true;
  // This is the same plan SwitchItems makes, so a check made beforehand agrees with the move as
  // long as the slots do not change in between.
  const BackpackPlan plan = PlanExchange(*this, *equipment, from, kEquipmentInventory, *target, to, toInv);
  if (!plan.allowed && why) *why = plan.why;
  return plan.allowed;
}

}  // namespace regolith
