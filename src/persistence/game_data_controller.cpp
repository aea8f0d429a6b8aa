/*
 * Converts item slots to number triples and back, and moves the resulting record between memory
 * and the preference store. Awake publishes the controller and loads; SetItems rewrites the record
 * and saves it through the published controller; GetItems2 rebuilds items from it. Since the
 * record is static, the static methods reach it without a controller, but decoding needs the
 * published one for its definitions.
 */
#include "persistence/game_data_controller.h"

#include <algorithm>
#include <string>

#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/storage/preference_store.h"

namespace regolith {

namespace {

// A stack of 5 "Metall" becomes (2, 5, 0) and a single "Oil" becomes (1, 0, 0). An item with
// another name keeps its count but gets number 0, so it decodes as an empty slot.
Vec3 SlotCode(const ItemPtr& item) {
  if (!item) return Vec3(0, 0, 0);
  const float x = item->name == "Oil" ? 1.0f : item->name == "Metall" ? 2.0f : 0.0f;
  const float y = item->countInSlot >= 2 ? static_cast<float>(item->countInSlot) : 0.0f;
  return Vec3(x, y, 0);
}

}  // namespace

void GameDataController::Awake() {
  instance = this;
  LoadData();
}

void GameDataController::LoadData() {
  const std::string text = PreferenceStore::GetString(kKey);
  if (text.size() < kShortestRecordText) return;
  Log::Info("LOOOAD " + PrintableExcerpt(text));
  bool failed = false;
  std::optional<SaveInv> loaded = ParseSaveInv(kKey, text, &failed);
  // After a failed parse the record already in memory stays; a parse that succeeds without finding
  // a record clears it.
  if (!failed) saveData = std::move(loaded);
}

void GameDataController::SaveGame() {
  Log::Info("Save data ");
  const std::string text = SaveInvText(saveData);
  Log::Info("SAAAAVE " + text);
  StoreSaveInv(kKey, text);
  if (!saveData) return;
  for (size_t i = 0; i < saveData->items.size(); ++i)
    Log::Info(std::to_string(i) + " svsv " + ToString(saveData->items[i]) + " ");
}

void GameDataController::GetItems() {
  if (!saveData || saveData->items.empty()) return;
  for (size_t i = 0; i < saveData->items.size(); ++i)
    Log::Info(std::to_string(i) + " = " + ToString(saveData->items[i]));
}

std::optional<std::vector<ItemPtr>> GameDataController::GetItems2() {
  if (!saveData || saveData->items.empty()) return std::nullopt;
  const std::vector<ItemPtr> none;
  // Without a published controller the definitions are empty, so each entry with a nonzero number
  // is warned about and left empty.
  const std::vector<ItemPtr>& definitions = instance ? instance->definitionItems : none;
  std::vector<ItemPtr> slots(std::max(saveData->items.size(), static_cast<size_t>(kSavedSlotsAtLeast)));
  for (size_t index = 0; index < saveData->items.size(); ++index) {
    const Vec3& entry = saveData->items[index];
    Log::Info(std::to_string(index) + " = " + ToString(entry));
    const int x = static_cast<int>(entry.x);
    // 0 is an empty slot (and any item other than "Oil" and "Metall", which this code cannot tell).
    if (x == 0) continue;
    if (x < 0 || x >= static_cast<int>(definitions.size()) || !definitions[static_cast<size_t>(x)]) {
      Log::Warning("Saved slot " + std::to_string(index) + " names item " + std::to_string(x) +
                   ", which no definition has; it stays empty");
      continue;
    }
    ItemPtr item = definitions[static_cast<size_t>(x)]->Clone();
    // A stored count of 0 leaves the clone with its definition's own countInSlot.
    if (entry.y > 0) item->countInSlot = static_cast<int>(entry.y);
    slots[index] = std::move(item);
  }
  return slots;
}

void GameDataController::SetItems(const std::vector<ItemPtr>& its) {
  Log::Info("set");
  if (!saveData) saveData.emplace();
  std::vector<Vec3>& entries = saveData->items;
  entries.clear();
  // Writes eight zero entries first, and the next line only ever grows the list: 3 slots give 8
  // entries, 12 slots give 12.
  CreateItemsCount();
  if (entries.size() < its.size()) entries.resize(its.size(), Vec3(0, 0, 0));
  for (size_t index = 0; index < its.size(); ++index) {
    entries[index] = SlotCode(its[index]);
    if (its[index]) Log::Info(std::to_string(index) + " Set " + ToString(entries[index]));
  }
  // With no controller published, only the record in memory changes.
  if (instance) instance->SaveGame();
}

void GameDataController::CreateItemsCount() {
  for (int i = 0; i < kSavedSlotsAtLeast; ++i) saveData->items.emplace_back(0, 0, 0);
}

}  // namespace regolith
