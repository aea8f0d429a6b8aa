/*
 * Translates between key names and KeyCode values through one table indexed by the enum's value.
 */
#include "core/input/key_code.h"

#include <array>
#include <cctype>

namespace regolith {

namespace {

// The order must match KeyCode entry for entry: "0" sits at index 26, the value of Alpha0. A new
// key needs its name at the same position.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",  "B",  "C",  "D",  "E",  "F",   "G",     "H",         "I",      "J",      "K",    "L",     "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",   "V",     "W",         "X",      "Y",      "Z",    "0",     "1",  "2",  "3",
    "4",  "5",  "6",  "7",  "8",  "9",   "Space", "LeftShift", "Escape", "Return", "Tab",  "F1",    "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11",   "F12",       "Up",     "Down",   "Left", "Right",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative values other than EOF, which a
  // plain char may hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (SameIgnoringCase(kNames[static_cast<size_t>(i)], name)) return static_cast<KeyCode>(i);
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  const int i = static_cast<int>(key);
  // Count itself and values beyond it give "?" instead of reading past the table.
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace regolith
