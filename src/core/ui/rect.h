#pragma once
// Rect: an axis-aligned rectangle on the screen (pixels, origin bottom-left, y up), given by
// its lower-left corner and its size. Contains() includes the lower and left edges and leaves
// out the upper and right ones, so cells laid edge to edge never both claim a point.
#include "core/math/vec2.h"

namespace regolith {

struct Rect {
  Vec2 min;
  Vec2 size;

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
};

}  // namespace regolith
