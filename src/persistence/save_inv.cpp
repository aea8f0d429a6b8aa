/*
 * Turns preference text into a SaveInv and back. Parsing stops at the first problem, logs it and
 * leaves the stored text untouched; writing is two steps, SaveInvText and then StoreSaveInv.
 */
#include "persistence/save_inv.h"

#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/storage/json_nesting.h"
#include "core/storage/preference_store.h"

namespace regolith {

std::optional<SaveInv> ParseSaveInv(std::string_view key, const std::string& text, bool* failed) {
  if (failed) *failed = false;
  if (text.empty()) return std::nullopt;
  std::string problem;
  SaveInv record;
  // Checked on the raw text, so text nested too deeply never reaches the parser.
  if (JsonNestsDeeperThan(text)) {
    problem = "it is nested too deeply";
  } else {
    // With exceptions off, malformed text comes back as a discarded value, which must be ruled out
    // before the fields are read.
    const RecordJson json = RecordJson::parse(text, nullptr, /*allow_exceptions=*/false);
    RecordProblem where;
    if (json.is_discarded())
      problem = "it is not JSON";
    else if (!ReadRecordValue(json, record, where))
      problem = where.Describe();
  }
  if (problem.empty()) return record;
  if (failed) *failed = true;
  Log::Error("Could not read the saved inventories under \"" + std::string(key) + "\" (" + PrintableExcerpt(text) +
             "): " + problem + "; keeping the record as it was");
  return std::nullopt;
}

std::string SaveInvText(const std::optional<SaveInv>& record) { return record ? RecordToText(*record) : std::string(); }

void StoreSaveInv(std::string_view key, const std::string& text) {
  PreferenceStore::SetString(key, text);
  PreferenceStore::Save();
}

}  // namespace regolith
