// PreferenceStore: small named text settings (volume, last choices) kept in "prefs.json" in the data
// folder as one JSON object of strings. Loaded on first use from the current data folder; changes stay
// in memory until Save(), which replaces the file atomically. A prefs file that is not an object of
// strings (or is nested too deeply) is kept aside like any corrupt record file, and the store starts
// empty; one that cannot be read is left alone, not saved over in this run, and the store starts
// empty too.
// Owns the loaded key/value pairs (process-wide).
#pragma once

#include <string>
#include <string_view>

namespace regolith {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Empty text for a missing key.
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Writes every key to the file (sorted by key); false (and logged) if the save failed or was
  // refused because the file could not be read this run.
  static bool Save();
  // Forgets what was loaded; the next use reads the file of the current data folder again.
  static void Reset();
};

}  // namespace regolith
