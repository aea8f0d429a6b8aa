#pragma once
// GameDataController: keeps one slot inventory as a SaveInv under the preference key
// "GameData2", with a coarser code than SaveController1: a slot is (1 for "Oil", 2 for "Metall",
// 0 for anything else and for an empty slot; the count when the stack holds 2 or more, else 0;
// 0). Decoding takes the first number as an index into `definitionItems`. The record is shared
// by the class (a static, like the other records); the controller loads it when it is created
// (only text of 10 characters or more) and stores it when it is disabled.
#include <optional>
#include <vector>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"
#include "persistence/save_inv.h"

namespace regolith {

class GameDataController : public Behaviour {
 public:
  static inline Ref<GameDataController> instance;
  static constexpr const char* kKey = "GameData2";
  static constexpr size_t kShortestRecordText = 10;

  std::vector<ItemPtr> definitionItems;  // scene data: decoding's numbering (index 0 is never an item)
  static inline std::optional<SaveInv> saveData;

  void Awake() override;
  void OnDisable() override { SaveGame(); }

  void LoadData();
  void SaveGame();
  // Logs every entry of `items` (a developer's dump).
  static void GetItems();
  // Decodes `items` into a new slot list (at least eight slots); none without a record or entries.
  static std::optional<std::vector<ItemPtr>> GetItems2();
  // Encodes a slot list into `items` (one entry per slot, at least eight; a record is made when
  // there is none), then stores it through the controller in the scene.
  static void SetItems(const std::vector<ItemPtr>& its);

 private:
  static void CreateItemsCount();
};

}  // namespace regolith
