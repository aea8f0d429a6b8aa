#pragma once
// Grid keys of the home: whole-number float vectors compared bit for bit (never with the
// approximate ==). Tile keys are Vec2 (x, y); wall, stair and corner keys are Vec3 (x, y, r)
// with r in degrees. Exact hashing for Vec2 lives here because core/math has only the Vec3 one.
#include <cstddef>
#include <cstdint>

#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {

inline bool ExactEqual(const Vec2& a, const Vec2& b) {
  return detail::ExactFloatBits(a.x) == detail::ExactFloatBits(b.x) &&
         detail::ExactFloatBits(a.y) == detail::ExactFloatBits(b.y);
}

struct Vec2ExactHash {
  size_t operator()(const Vec2& v) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t bits : {detail::ExactFloatBits(v.x), detail::ExactFloatBits(v.y)}) {
      h = (h ^ bits) * 1099511628211ull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h);
  }
};

struct Vec2ExactEq {
  bool operator()(const Vec2& a, const Vec2& b) const { return ExactEqual(a, b); }
};

// The cell part of a key.
inline Vec2 CellOf(const Vec3& key) { return Vec2(key.x, key.y); }
// The rotation part of a wall, stair or corner key, in whole degrees.
inline int RotationOf(const Vec3& key) { return static_cast<int>(key.z); }

}  // namespace regolith
