// Whole-file reading and crash-safe replacement of files in the data folder.
//
// WriteFileAtomic writes `text` to a temporary file beside the target, flushes it to disk and renames
// it over the target, so a reader (or the next run after a crash or a full disk) sees either the old
// file or the new one, never a torn one. The target's folder is created if needed. On any failure the
// temporary file is removed, an error naming the path and the reason is logged, the previous file is
// left as it was, and the result is false.
//
// ReadWholeFile returns the file's bytes, or nothing when it cannot be read. A missing file is the
// ordinary "nothing saved yet" case and is not logged; any other failure (a folder in its place,
// no permission) logs an error naming the path and the reason.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace regolith {

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace regolith
