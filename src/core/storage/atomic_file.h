// Whole-file reading and crash-safe replacement of files in the data folder.
//
// WriteFileAtomic writes `text` to a temporary file beside the target (".<name>.tmp-XXXXXX", six
// random letters or digits), flushes it to disk and renames it over the target, so a reader (or
// the next run after a crash or a full disk) sees either the old file or the new one, never a torn
// one. The target's folder is created if needed. On any failure the temporary file is removed, an
// error naming the path and the reason is logged, the previous file is left as it was, and the
// result is false. A process killed half-way leaves its temporary file behind:
// RemoveUnfinishedSaves clears those at the next start.
//
// ReadWholeFile says whether the file was read, is missing (the ordinary "nothing saved yet") or
// exists but cannot be read (a folder or a device in its place, no permission, an I/O error), with
// the reason. It logs nothing: what a failure means is the caller's to say.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace regolith {

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

struct FileRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  std::string text;    // the bytes, when read
  std::string reason;  // why not, when unreadable
};

FileRead ReadWholeFile(const std::filesystem::path& path);

// Whether `filename` is one of WriteFileAtomic's temporary names.
bool IsUnfinishedSaveName(std::string_view filename);

// Removes the temporary files that interrupted saves left in `folder` (regular files with
// WriteFileAtomic's temporary names only; nothing else is touched) and logs each one removed.
// Returns how many were removed. Meant for start-up, before anything saves.
int RemoveUnfinishedSaves(const std::filesystem::path& folder);

}  // namespace regolith
