/*
 * Makes one pass over the raw bytes with a depth counter and stops at the first bracket past the
 * limit.
 */
#include "core/storage/json_nesting.h"

namespace regolith {

bool JsonNestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;  // unbalanced text goes below zero; the parser refuses it anyway
    }
  }
  return false;
}

}  // namespace regolith
