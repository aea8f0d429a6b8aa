#pragma once
// The backpack rule of the inventory moves (internal to the items module). Wearing a backpack
// (an Equipment of kind Back anywhere in the equipment inventory) gives the player inventory four
// extra slots; taking it off would drop whatever those slots hold. Nothing may be lost: a move
// that takes the backpack off first moves what the extra slots hold (the backpack itself too,
// when it is put down there) into empty slots among the first eight, and a move for which there
// are not enough of those is refused as a whole.
#include <string>
#include <utility>
#include <vector>

#include "items/inv_manager.h"

namespace regolith {

bool IsBackpack(const Item* item);
bool WearsBackpack(const std::vector<ItemPtr>& equipmentSlots);

struct BackpackPlan {
  bool allowed = true;
  int change = 0;                          // +1 the backpack goes on, -1 it comes off, 0 neither
  std::vector<std::pair<int, int>> moves;  // after the exchange: (extra slot, kept slot) of the player inventory
  std::string why;                         // when refused: what the player should do, in a sentence
};

// What exchanging slot `from` of `source` (inventory number fromInv) with slot `to` of `target`
// (number toInv) does to the backpack. The slots must exist.
BackpackPlan PlanExchange(const InvManager& manager, const Invent& source, int from, int fromInv, const Invent& target,
                          int to, int toInv);

}  // namespace regolith
