/*
 * Decides what exchanging two slots would do to the worn backpack, without touching the live
 * inventories. PlanExchange plays the exchange through on copies of the equipment and player slot
 * lists, then compares whether a backpack is worn before and after. When one comes off, it pairs
 * filled extra slots with empty kept ones, or refuses. The caller does the exchange and carries
 * out the plan's moves before it shrinks the player's slots.
 */
#include "items/backpack_rule.h"

#include <string>

namespace regolith {

// A null item, as from an empty slot, passes through the cast as null and gives false.
bool IsBackpack(const Item* item) {
  const auto* equipment = dynamic_cast<const Equipment*>(item);
  return equipment && equipment->equipSlot == EquipmentSlot::Back;
}

bool WearsBackpack(const std::vector<ItemPtr>& equipmentSlots) {
  for (const ItemPtr& item : equipmentSlots)
    if (IsBackpack(item.get())) return true;
  return false;
}

// A default plan means allowed, with no change. It is returned when the exchange stays inside one
// inventory or does not involve the equipment.
BackpackPlan PlanExchange(const InvManager& manager, const Invent& source, int from, int fromInv, const Invent& target,
                          int to, int toInv) {
  BackpackPlan plan;
  const Invent* equipment = manager.GetInvent(kEquipmentInventory);
  if (fromInv == toInv || !equipment || (fromInv != kEquipmentInventory && toInv != kEquipmentInventory)) return plan;

  // The equipment and player inventories as they would be after the exchange.
  std::vector<ItemPtr> equipmentAfter = equipment->items;
  const Invent* player = manager.GetInvent(kPlayerInventory);
  std::vector<ItemPtr> playerAfter = player ? player->items : std::vector<ItemPtr>{};
  // A slot of the loot view has no copy here, so writing to it is skipped.
  const auto put = [&](int number, int index, const ItemPtr& item) {
    std::vector<ItemPtr>* slots = number == kEquipmentInventory          ? &equipmentAfter
                                  : number == kPlayerInventory && player ? &playerAfter
                                                                         : nullptr;
    if (slots && index >= 0 && index < static_cast<int>(slots->size())) (*slots)[static_cast<size_t>(index)] = item;
  };
  // Both items are read from the live inventories, so the first write cannot spoil the second.
  put(toInv, to, source.slot(from));
  put(fromInv, from, target.slot(to));

  const bool before = WearsBackpack(equipment->items);
  const bool worn = WearsBackpack(equipmentAfter);
  // Swapping one backpack for another ends here, as one is worn both before and after.
  if (before == worn) return plan;
  plan.change = worn ? 1 : -1;
  if (worn) return plan;

  std::vector<int> extras, kept;
  for (int i = 0; i < static_cast<int>(playerAfter.size()); ++i) {
    const bool holds = playerAfter[static_cast<size_t>(i)] != nullptr;
    if (i >= kPlayerSlots && holds) extras.push_back(i);
    // Free slots are counted after the exchange, so a kept slot that receives the backpack itself
    // is not offered. With slots 9 and 10 filled and 2 and 5 free, the moves are (9,2) and (10,5);
    // with only 2 free, one slot is missing and the plan is refused.
    if (i < kPlayerSlots && !holds) kept.push_back(i);
  }
  if (extras.size() > kept.size()) {
    const size_t missing = extras.size() - kept.size();
    plan.allowed = false;
    plan.change = 0;
    plan.why =
        "Free " + std::to_string(missing) + (missing == 1 ? " more slot" : " more slots") + " to take off the backpack";
    return plan;
  }
  for (size_t i = 0; i < extras.size(); ++i) plan.moves.emplace_back(extras[i], kept[i]);
  return plan;
}

}  // namespace regolith
