// FileManager: loads and saves records (see json_record.h) as files in the data folder.
// Holds no state.
//
// Load: a missing file gives a fresh record with its defaults, and nothing is created. A file that is
// not valid JSON, nested too deeply, or not an object of the record's shape (a member of the wrong
// type), is kept aside as "<name>.corrupt-N" with an error naming both paths, and a fresh record is
// returned, so play and later saves go on and the old data can still be recovered by hand. A file
// that exists but cannot be read (no permission, a folder in its place, an I/O error) is left as it
// is and gives a fresh record too, and is not saved over for the rest of the run (see json_file.h).
// A file with a save still queued loads as that save.
// Save: serialises the record here and queues it for the background writer (see
// background_writer.h). True when queued: the file is replaced atomically soon after, and a failure
// there is logged and told to the player, while the previous file stays intact. False when refused
// at once because the file could not be read this run.
#pragma once

#include <string>

#include "core/storage/data_folder.h"
#include "core/storage/json_file.h"
#include "core/storage/json_record.h"

namespace regolith {

class FileManager {
 public:
  template <StoredRecord R>
  static R Load(const std::string& filename) {
    const std::filesystem::path path = DataFolder::PathOf(filename);
    const std::optional<RecordJson> json = ReadJsonFile(path);
    if (!json) return R{};
    R record{};
    RecordProblem problem;
    if (ReadRecordValue(*json, record, problem)) return record;
    KeepCorruptFileAside(path, problem.Describe());
    return R{};
  }

  template <StoredRecord R>
  static bool Save(const std::string& filename, const R& content) {
    return WriteJsonFile(DataFolder::PathOf(filename), RecordToJson(content));
  }
};

}  // namespace regolith
