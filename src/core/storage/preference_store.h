// PreferenceStore: small named text settings (volume, last choices) kept in "prefs.json" in the data
// folder as one JSON object of strings. Loaded on first use from the current data folder; changes stay
// in memory until Save(), which queues the file for the background writer like a record's save. A
// prefs file that is not an object of strings (or nested too deeply) is kept aside like any corrupt
// record file, and the store starts empty; one that cannot be read is left alone and not saved over
// in this run.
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
  // Queues every key (sorted by key) for the file; false (and logged) if the save was refused
  // because the file could not be read this run. A failure on disk is the writer's to log.
  static bool Save();
  // Forgets what was loaded; the next use reads the file of the current data folder again.
  static void Reset();
};

}  // namespace regolith
