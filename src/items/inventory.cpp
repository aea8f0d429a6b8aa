/*
 * Fills, adds to and removes from a list of shared item references, telling listeners through one
 * callback; Start must have run for the list to hold its sixteen empty entries.
 */
#include "items/inventory.h"

#include "core/log/log.h"

namespace regolith {

void Inventory::Awake() {
  items.reserve(kCapacity);
  if (instance && instance.get() != this) {
    Log::Warning("More than one inventory found");
    return;
  }
  instance = this;
}

void Inventory::Start() {
  while (static_cast<int>(items.size()) < kCapacity) items.emplace_back();
}

bool Inventory::Add(const ItemPtr& item) {
  if (!item || item->isUsable) return false;
  bool stored = false;
  for (ItemPtr& entry : items)
    if (!entry) {
      entry = item;
      stored = true;
      break;
    }
  if (!stored) {
    if (static_cast<int>(items.size()) >= kCapacity) return false;
    items.push_back(item);
  }
  OnItemChangedCallback.Invoke();
  return true;
}

// The extra test on the argument matters: without it a null pointer would match the first empty
// entry and erase that place.
void Inventory::Remove(const Item* item) {
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->get() == item && item) {
      items.erase(it);
      break;
    }
  OnItemChangedCallback.Invoke();
}

}  // namespace regolith
