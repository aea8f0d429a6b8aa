#pragma once
// SaveInv: the stored form of slot inventories, kept as JSON text under a preference key (see
// SaveController1 and GameDataController): one vector per slot, `items` for the first inventory
// and `items2` for the second. The encoders write one entry per slot (at least eight, twelve for
// a player inventory with the backpack); readers take arrays of any length.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/vec3.h"
#include "core/storage/json_record.h"

namespace regolith {

struct SaveInv {
  std::vector<Vec3> items;
  std::vector<Vec3> items2;
};
REGOLITH_RECORD(SaveInv, items, items2)

inline constexpr int kSavedSlotsAtLeast = 8;

// The record stored as `text` under the preference `key`. Nothing for empty text (no record), and
// nothing, with an error logged that names the key and the problem, for text that is not a
// SaveInv; `*failed` tells the two apart.
std::optional<SaveInv> ParseSaveInv(std::string_view key, const std::string& text, bool* failed);
// The record's text ("" for none), and that text stored under `key` (the preference file saved).
std::string SaveInvText(const std::optional<SaveInv>& record);
void StoreSaveInv(std::string_view key, const std::string& text);

}  // namespace regolith
