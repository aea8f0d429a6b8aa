/*
 * Encodes two slot lists into one record of number triples, decodes them into fresh items, and
 * keeps the record in the preference store. Both directions number items by their position in the
 * definitions, so reordering that list changes what stored records mean. SetItems and SetItems2
 * each replace their own half, leave the other alone and then store the whole record. Awake must
 * have loaded the stored record first, or such a store would overwrite the other half with an
 * empty one.
 */
#include "persistence/save_controller1.h"

#include <algorithm>
#include <string>

#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/storage/preference_store.h"

namespace regolith {

namespace {

void PadEntries(std::vector<Vec3>& entries) {
  while (static_cast<int>(entries.size()) < kSavedSlotsAtLeast) entries.emplace_back(0, 0, 0);
}

}  // namespace

void SaveController1::Awake() {
  instance = this;
  LoadData();
}

void SaveController1::LoadData() {
  const std::string text = PreferenceStore::GetString(kKey);
  Log::Info("LOOOAD " + PrintableExcerpt(text));
  bool failed = false;
  std::optional<SaveInv> loaded = ParseSaveInv(kKey, text, &failed);
  // A failed parse keeps the record that was in memory, while an absent one replaces it with none.
  if (!failed) saveData = std::move(loaded);
}

void SaveController1::SaveGame() {
  const std::string text = SaveInvText(saveData);
  Log::Info("SAAAAVE " + text);
  StoreSaveInv(kKey, text);
}

// Afterwards GetItems and GetItems2 each give eight empty slots, until something is encoded or
// loaded again.
void SaveController1::ClearData() {
  saveData.reset();
  SaveGame();
}

void SaveController1::SetItems(const std::vector<ItemPtr>& _items) {
  if (!saveData) saveData.emplace();
  Encode(saveData->items, _items, "From Inv ");
  SaveGame();
}

void SaveController1::SetItems2(const std::vector<ItemPtr>& _items) {
  if (!saveData) saveData.emplace();
  Encode(saveData->items2, _items, "From 222 Inv ");
  SaveGame();
}

void SaveController1::Encode(std::vector<Vec3>& entries, const std::vector<ItemPtr>& slots, const char* logPrefix) {
  // One entry per slot, at least eight; nothing of an earlier, longer list is left behind.
  entries.assign(std::max(slots.size(), static_cast<size_t>(kSavedSlotsAtLeast)), Vec3(0, 0, 0));
  // A stack of 4 items named like definition 3 becomes (3, 4, 0). An item that no definition
  // matches becomes (0, count, 0), which decodes as an empty slot.
  for (size_t index = 0; index < slots.size(); ++index) {
    int x = 0, y = 0;
    if (const ItemPtr& item = slots[index]) {
      x = GetNumOfItem(*item);
      y = item->countInSlot;
    }
    entries[index] = Vec3(static_cast<float>(x), static_cast<float>(y), 0);
    Log::Info(std::string(logPrefix) + std::to_string(index) + "  (x=" + std::to_string(x) + " y=" + std::to_string(y) +
              ")");
  }
}

// Starts at 1 because 0 stands for an empty slot. The first definition with the name wins, so a
// later one with the same name is never chosen, and gaps in the list are skipped.
int SaveController1::GetNumOfItem(const Item& _item) const {
  for (size_t i = 1; i < definitions.size(); ++i) {
    if (!definitions[i]) continue;
    Log::Info(std::to_string(i) + " " + definitions[i]->name + " //  " + _item.name);
    if (definitions[i]->name == _item.name) return static_cast<int>(i);
  }
  return 0;
}

std::vector<ItemPtr> SaveController1::GetItems() const {
  return Decode(saveData ? saveData->items : std::vector<Vec3>{}, "GET");
}

std::vector<ItemPtr> SaveController1::GetItems2() const {
  return Decode(saveData ? saveData->items2 : std::vector<Vec3>{}, "GET 2");
}

std::vector<ItemPtr> SaveController1::Decode(const std::vector<Vec3>& entries, const char* logLine) const {
  Log::Info(logLine);
  std::vector<ItemPtr> slots;
  // Pads to eight slots before growing to the entry count, so each index below is valid: 3 entries
  // give 8 slots, 10 give 10.
  makeEmptyData2(slots);
  if (slots.size() < entries.size()) slots.resize(entries.size());
  for (size_t index = 0; index < entries.size(); ++index) {
    const int x = static_cast<int>(entries[index].x);
    const int y = static_cast<int>(entries[index].y);
    if (x == 0) continue;
    // The range is tested before the lookup because the number comes from stored text and may be
    // negative or past the end of the current definitions.
    if (x < 0 || x >= static_cast<int>(definitions.size()) || !definitions[static_cast<size_t>(x)]) {
      Log::Warning("Saved slot " + std::to_string(index) + " names item " + std::to_string(x) +
                   ", which no definition has; it stays empty");
      continue;
    }
    ItemPtr item = definitions[static_cast<size_t>(x)]->Clone();
    // A count of 0 or less is ignored, and the clone keeps its definition's countInSlot.
    if (y > 0) item->countInSlot = y;
    slots[index] = std::move(item);
  }
  return slots;
}

// Only adds entries at the end, so those already present keep their values; a record is made first
// if there is none.
void SaveController1::makeEmptyData() {
  if (!saveData) saveData.emplace();
  PadEntries(saveData->items);
}

void SaveController1::makeEmptyData_2() {
  if (!saveData) saveData.emplace();
  PadEntries(saveData->items2);
}

void SaveController1::makeEmptyData2(std::vector<ItemPtr>& itm) {
  while (static_cast<int>(itm.size()) < kSavedSlotsAtLeast) itm.emplace_back();
}

}  // namespace regolith
