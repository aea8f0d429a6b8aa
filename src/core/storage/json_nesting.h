#pragma once
// A guard against JSON nested too deeply to handle. The parser itself copes with any depth, but
// the values it builds are copied, compared and destroyed recursively (and an ordered object
// copies its members when it grows), so a file of 100 000 nested arrays would exhaust the stack.
// No stored record, preference file or input script comes anywhere near kMaxJsonNesting, so
// deeper text is refused before parsing, as not valid for this game.
//
// The check counts the brackets that open arrays and objects outside strings, one pass over the
// bytes; it costs a few percent of a parse (bench_storage). Text that is not JSON at all is left
// to the parser to refuse.
#include <string_view>

namespace regolith {

inline constexpr int kMaxJsonNesting = 64;

// Whether some array or object in `text` sits inside more than `limit` arrays and objects
// (the outermost counts as one).
bool JsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace regolith
