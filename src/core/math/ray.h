// Ray: a half line from origin along a unit direction, for picking and line-of-sight queries.
#pragma once

#include "core/math/vec3.h"

namespace regolith {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();

  constexpr Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace regolith
