/*
 * Reads the prefs file into a sorted map the first time a method needs it, then answers lookups
 * and changes from that map alone. The methods reach it through Store(), which does the loading.
 * Save() turns the whole map back into one JSON object.
 */
#include "core/storage/preference_store.h"

#include <map>
#include <optional>

#include "core/log/printable_excerpt.h"
#include "core/storage/data_folder.h"
#include "core/storage/json_file.h"

namespace regolith {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// An empty optional means not read yet, while an empty map means read with nothing in it, so an
// empty store does not send every call back to the disk.
std::optional<Values>& Loaded() {
  static std::optional<Values> values;
  return values;
}

Values ReadValues() {
  const std::filesystem::path path = DataFolder::PathOf(PreferenceStore::kFileName);
  const std::optional<RecordJson> json = ReadJsonFile(path);
  if (!json) return {};
  if (!json->is_object()) {
    KeepCorruptFileAside(path, "the content should be an object of strings");
    return {};
  }
  Values values;
  for (const auto& [key, value] : json->items()) {
    // One value that is not text drops the whole file, pairs already collected included:
    // {"a":"1","b":2} loads as empty.
    if (!value.is_string()) {
      KeepCorruptFileAside(path, "\"" + PrintableExcerpt(key) + "\" should be text");
      return {};
    }
    values[key] = value.get<std::string>();
  }
  return values;
}

Values& Store() {
  std::optional<Values>& loaded = Loaded();
  if (!loaded) loaded = ReadValues();
  return *loaded;
}

}  // namespace

std::string PreferenceStore::GetString(std::string_view key) {
  const Values& values = Store();
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Values& values = Store();
  const auto found = values.find(key);
  if (found != values.end()) {
    found->second = value;
  } else {
    values.emplace(std::string(key), std::string(value));
  }
}

bool PreferenceStore::HasKey(std::string_view key) { return Store().contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  Values& values = Store();
  const auto found = values.find(key);
  if (found != values.end()) values.erase(found);
}

bool PreferenceStore::Save() {
  RecordJson json = RecordJson::object();
  // Store() loads first if needed, so saving before any other use writes back what the file held.
  for (const auto& [key, value] : Store()) json[key] = value;
  return WriteJsonFile(DataFolder::PathOf(kFileName), json);
}

void PreferenceStore::Reset() { Loaded().reset(); }

}  // namespace regolith
