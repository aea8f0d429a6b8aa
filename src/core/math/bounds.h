// Bounds: an axis-aligned box given by its centre and half-size (extents), for trigger volumes,
// placement checks and culling. All tests are inclusive: a point on a face is inside, boxes
// that only touch intersect.
#pragma once

#include "core/math/ray.h"
#include "core/math/vec3.h"

namespace regolith {

struct Bounds {
  Vec3 center;
  Vec3 extents;

  // Bounds{center, extents} stays an aggregate; these name the other usual ways to make one.
  static constexpr Bounds FromCenterSize(const Vec3& c, const Vec3& size) { return {c, size * 0.5f}; }
  static constexpr Bounds FromMinMax(const Vec3& mn, const Vec3& mx) {
    Bounds b{};
    b.SetMinMax(mn, mx);
    return b;
  }

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr void SetMinMax(const Vec3& mn, const Vec3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  bool Contains(const Vec3& p) const;
  bool Intersects(const Bounds& o) const;
  // Grows the box to take in the point (or the other box).
  void Encapsulate(const Vec3& p);
  void Encapsulate(const Bounds& o);
  // Grows the size by `amount` on every axis (the extents by half of it).
  void Expand(float amount);
  void Expand(const Vec3& amount);
  // The point of the box nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
  // True when the ray hits the box; distance is the distance along the ray to the entry point,
  // 0 when the ray starts inside.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d = 0.0f;
    return IntersectRay(ray, d);
  }
};

}  // namespace regolith
