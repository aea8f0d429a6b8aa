// Whole-file reading and crash-safe replacement of files in the data folder.
//
// WriteFileAtomic writes `text` to a temporary file beside the target (".<name>.tmp-XXXXXX", six
// random letters or digits), flushes it to disk and renames it over the target, so a reader (or
// the next run after a crash or a full disk) sees either the old file or the new one, never a torn
// one. The target's folder is created if needed. On any failure the temporary file is removed, an
// error naming the path and the reason is logged, the previous file is left as it was, and the
// result is false.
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

}  // namespace regolith
