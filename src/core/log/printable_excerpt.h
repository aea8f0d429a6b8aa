#pragma once
// PrintableExcerpt: outside text (a stored file's content, a script line, a command-line value)
// made safe to put in a log line or an error message. Printable ASCII stays as it is; a backslash
// becomes "\\", tab, newline and carriage return "\t", "\n", "\r", and every other control or
// non-ASCII byte "\xNN" (so a log line stays one line of plain text whatever the input held).
// The result is cut after `maxChars` characters of escaped text, never inside an escape, and then
// ends with "..." so the reader knows there was more.
#include <cstddef>
#include <string>
#include <string_view>

namespace regolith {

inline constexpr size_t kExcerptChars = 60;

std::string PrintableExcerpt(std::string_view text, size_t maxChars = kExcerptChars);

}  // namespace regolith
