/*
 * The constructor turns a view-projection matrix into six normalised planes facing inwards, and
 * Intersects rejects a box as soon as one plane has all of it on the negative side.
 */
#include "platform/desktop/frustum.h"

#include <cmath>

namespace regolith {

Frustum::Frustum(const Mat4& m) {
  // Gribb/Hartmann: each plane is the fourth row plus or minus one of the first three.
  auto row = [&](int r, int i) { return m(r, i); };
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const float s = side == 0 ? 1.0f : -1.0f;
      Plane p{row(3, 0) + s * row(axis, 0), row(3, 1) + s * row(axis, 1), row(3, 2) + s * row(axis, 2),
              row(3, 3) + s * row(axis, 3)};
      const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (len > 0) {
        p.a /= len;
        p.b /= len;
        p.c /= len;
        p.d /= len;
      }
      planes_[static_cast<size_t>(axis * 2 + side)] = p;
    }
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Plane& p : planes_) {
    const float centre = p.a * box.center.x + p.b * box.center.y + p.c * box.center.z + p.d;
    // Half the box's size along the plane's normal. With normal (0,1,0) and extents (1,2,3) it is
    // 2, so a centre at -1.5 passes and one at -2.5 is culled.
    const float reach =
        std::fabs(p.a) * box.extents.x + std::fabs(p.b) * box.extents.y + std::fabs(p.c) * box.extents.z;
    if (centre + reach < 0) return false;
  }
  return true;
}

}  // namespace regolith
