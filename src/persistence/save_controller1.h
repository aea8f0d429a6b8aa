#pragma once
// SaveController1: keeps two slot inventories as one SaveInv under the preference key
// "GameData3". A slot is stored as (number, count, 0): the number is the index of the item's
// definition in `definitions` (found by name; 0, never an item, for an empty slot or a name no
// definition has), the count its stack's countInSlot. It loads the record when it is created and
// stores it when it is disabled (and at the end of every SetItems/SetItems2). The kept carry
// (player/carry_keeper.h) converts the live inventories through it: `items` the player's slots,
// `items2` the equipment's.
#include <optional>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"
#include "persistence/save_inv.h"

namespace regolith {

class SaveController1 : public Behaviour {
 public:
  static inline Ref<SaveController1> instance;
  static constexpr const char* kKey = "GameData3";

  std::vector<ItemPtr> definitions;  // scene data: the item numbering (index 0 is never an item)
  std::optional<SaveInv> saveData;   // none until loaded or encoded

  void Awake() override;
  void OnDisable() override { SaveGame(); }

  void LoadData();
  void SaveGame();
  // Drops the record and stores that (the key then holds empty text: no record).
  void ClearData();
  // Encode a slot list into `items` (`items2`), one entry per slot and at least eight, then store.
  // Without a record one is made.
  void SetItems(const std::vector<ItemPtr>& _items);
  void SetItems2(const std::vector<ItemPtr>& _items);
  // Decode `items` (`items2`) into a new slot list of clones: at least eight slots, one per entry.
  std::vector<ItemPtr> GetItems() const;
  std::vector<ItemPtr> GetItems2() const;
  void makeEmptyData();                                   // pads `items` with (0, 0, 0) to eight entries
  void makeEmptyData_2();                                 // the same for `items2`
  static void makeEmptyData2(std::vector<ItemPtr>& itm);  // pads a slot list with empty slots to eight
  void SetItem(const Vec3& /*v*/, int /*n*/) {}

 private:
  int GetNumOfItem(const Item& _item) const;
  void Encode(std::vector<Vec3>& entries, const std::vector<ItemPtr>& slots, const char* logPrefix);
  std::vector<ItemPtr> Decode(const std::vector<Vec3>& entries, const char* logLine) const;
};

}  // namespace regolith
