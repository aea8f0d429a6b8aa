#pragma once
// Inventory: the older single inventory, a flat list of item references from before the slot
// inventories. It remains as the store behind the older wearing path (EquipmentManager puts what
// it takes off here) and behind Item::RemoveFromInventory. Unlike a slot inventory it holds the
// very instances it is given, not copies, and removing one closes the gap (the list gets
// shorter). It has room for 16: Add fills the first empty entry, or appends while the list is
// shorter than that, so a removal never costs a place for good.
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

class Inventory : public Behaviour {
 public:
  static inline Ref<Inventory> instance;
  static constexpr int kCapacity = 16;

  CallbackList OnItemChangedCallback;
  std::vector<ItemPtr> items;  // references, or empty entries

  // Publishes itself unless another inventory is published already ("More than one inventory
  // found"); that one stays the inventory the game uses.
  void Awake() override;
  void Start() override;  // fills the list with empty entries up to the capacity

  // False for a usable item (never stored here) and when there is no room; else stores the
  // reference and fires OnItemChangedCallback.
  bool Add(const ItemPtr& item);
  // Removes the first entry holding this very instance (nothing when absent), closing the gap;
  // fires OnItemChangedCallback either way.
  void Remove(const Item* item);
};

}  // namespace regolith
