#pragma once
// InvManager: the single owner of the inventories the player sees: number 0 the player's own
// slots (InvBackpack, 8, 12 while a backpack is worn), 1 the equipment slots (7; slot 1 the
// weapon in hand, slot 5 the quick weapon), 2 the loot view (a placeholder of 8 until a
// container is opened, then that container's own inventory). It creates them on its first frame,
// binds the three slot grids of the interface, and offers what the rest of the game uses: pick
// up an item, take everything from the open loot, spend building material, find the current and
// the quick weapon, test for the mining pick. Every change the interface must show goes out
// through OnInvChangedCallback.
//
// The grids are the interface's (inventory/invs.h); the manager reaches them through
// InventoryGrid so that the item model does not depend on the screens.
#include <string>
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/invent.h"

namespace regolith {

// A slot grid of the interface, as the manager drives it.
class InventoryGrid {
 public:
  virtual ~InventoryGrid() = default;
  virtual void SetNum(int number) = 0;
  virtual void activateBackpackSlots(bool act) = 0;
};

inline constexpr int kPlayerInventory = 0;
inline constexpr int kEquipmentInventory = 1;
inline constexpr int kLootInventory = 2;
inline constexpr int kPlayerSlots = 8;
inline constexpr int kBackpackSlots = 4;
inline constexpr int kEquipmentSlots = 7;
inline constexpr int kLootSlots = 8;
inline constexpr int kWeaponSlot = 1;  // equipment slot of the weapon in hand
inline constexpr int kFastSlot = 5;    // equipment slot of the quick weapon

class InvManager : public Behaviour {
 public:
  static inline Ref<InvManager> instance;

  InventoryGrid* playerInvs = nullptr;  // scene data: the grids (behaviours of the interface)
  InventoryGrid* EquipInvs = nullptr;
  InventoryGrid* lootInvs = nullptr;
  std::vector<Ref<Invent>> invents;  // filled on the first frame; the index is the number

  CallbackList OnInvChangedCallback;  // the change notification
  CallbackList OnLootOpened;          // a container was put into the loot view (the canvas shows it)
  CallbackList OnLootTaken;           // the player took something out of the loot view (take all, a drag)
  // Why a move was refused, in the player's words (the canvas shows it on the notice line).
  Callbacks<std::string> OnMoveRefused;

  void Awake() override { instance = this; }
  void Start() override;

  void SetBackpack(bool act);
  // True when every unit found room. `unitsLeft`, when given, gets how many units did not (the
  // pickup keeps those in the world).
  bool AddToInventory(const Item* item, int numInv, int* unitsLeft);
  bool AddToInventory(const Item* item, int numInv) { return AddToInventory(item, numInv, nullptr); }
  bool AddToInventory(const ItemPtr& item, int numInv) { return AddToInventory(item.get(), numInv); }
  Invent* GetInvent(int num) const;
  bool IsLootEmpty() const;  // true when the loot view holds something
  void GetAllLoot();
  // Spends `count` units of `inType` from the player's inventory, smallest stacks first; true when
  // they were spent, false (nothing spent) when the player holds fewer.
  bool spendItems(ItemType inType, int count);
  Equipment* GetCurrentWeapon() const;
  Equipment* GetFastSlotItem() const;
  void SaveAllInventories() {}  // stores nothing: inventories live as long as the scene
  bool HasPickInBackpack() const;

  // Puts a container's inventory into the loot view (number 2), fires the change notification
  // and OnLootOpened.
  void OpenLoot(Invent& container);
  // Whether taking the backpack off (moving it from equipment slot `from` to slot `to` of
  // inventory `toInv`) loses nothing: what the four extra slots hold must fit in the empty
  // slots among the first eight. On false, `why` says what to do.
  bool CanTakeOffBackpack(int to, int toInv, std::string* why) const;

  void FireChanged() { OnInvChangedCallback.Invoke(); }
};

}  // namespace regolith
