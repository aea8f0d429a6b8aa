// Reading and writing one JSON object per file, with the data folder's safety rules: saves go
// through the background writer and are atomic, a file that cannot be used is kept aside rather
// than lost, and a file that cannot be read is never saved over. Shared by FileManager (records)
// and PreferenceStore.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/storage/json_record.h"

namespace regolith {

// The file's JSON: its newest text queued for the background writer if there is one (what the file
// is about to hold), else what is on disk. Nothing when
// - the file is missing (silently: nothing saved yet);
// - it exists but cannot be read: logged as an error once with the path and the reason, told to
//   the player once (StorageProblems), left exactly as it is, and from then on WriteJsonFile
//   refuses to replace it for the rest of the run, since it may hold the player's data;
// - it is not valid JSON, or nested deeper than kMaxJsonNesting: kept aside with
//   KeepCorruptFileAside.
// Never creates anything.
std::optional<RecordJson> ReadJsonFile(const std::filesystem::path& path);

// Hands the JSON, as one line of text made here, to the background writer, which replaces the file
// atomically. True when the write was queued (a failure on disk is logged and reported to the
// player by the writer); false, without queueing, for a file that could not be read this run: the
// refusal is logged once ("Could not write "<path>": ...").
bool WriteJsonFile(const std::filesystem::path& path, const RecordJson& json);

// Renames an unusable file to the first free "<name>.corrupt-N" (N = 1, 2, ...) beside it, so the
// player's data is never deleted, and logs an error naming both paths and the problem (which must
// already be printable; see PrintableExcerpt). Returns the new path, or nothing if the rename
// failed (also logged).
std::optional<std::filesystem::path> KeepCorruptFileAside(const std::filesystem::path& path, std::string_view problem);

}  // namespace regolith
