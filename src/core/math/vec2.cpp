/*
 * Formats a Vec2 as text; snprintf cuts off whatever exceeds the buffer.
 */
#include "core/math/vec2.h"

#include <cstdio>

namespace regolith {

std::string ToString(const Vec2& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace regolith
