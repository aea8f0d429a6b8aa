/*
 * Escapes the input byte by byte and appends whole pieces until the next one would pass the limit.
 */
#include "core/log/printable_excerpt.h"

#include <algorithm>

namespace regolith {

namespace {

// The escaped form of one byte.
std::string_view Escape(unsigned char byte, char (&buffer)[4]) {
  switch (byte) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    buffer[0] = static_cast<char>(byte);
    return {buffer, 1};
  }
  constexpr char kHex[] = "0123456789abcdef";
  buffer[0] = '\\';
  buffer[1] = 'x';
  // High half first, then low: byte 0x1b becomes "\x1b".
  buffer[2] = kHex[byte >> 4];
  buffer[3] = kHex[byte & 0xf];
  return {buffer, 4};
}

}  // namespace

std::string PrintableExcerpt(std::string_view text, size_t maxChars) {
  std::string out;
  out.reserve(std::min(text.size(), maxChars) + 3);
  char buffer[4];
  for (const char c : text) {
    const std::string_view escaped = Escape(static_cast<unsigned char>(c), buffer);
    // The dots are not counted: with maxChars 4, "abc\n" gives "abc...", since the two-character
    // escape would make five.
    if (out.size() + escaped.size() > maxChars) return out + "...";
    out += escaped;
  }
  return out;
}

}  // namespace regolith
