/*
 * Box tests and growth work on the min and max corners derived from centre and half-size;
 * Encapsulate turns the new corners back into that form through SetMinMax.
 */
#include "core/math/bounds.h"

namespace regolith {

bool Bounds::Contains(const Vec3& p) const {
  const Vec3 mn = min();
  const Vec3 mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vec3 amin = min(), amax = max(), bmin = o.min(), bmax = o.max();
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
         amax.z >= bmin.z;
}

void Bounds::Encapsulate(const Vec3& p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(Vec3::Min(min(), o.min()), Vec3::Max(max(), o.max())); }

// An amount of 2 adds 1 to each extent, so each face moves out by 1 and the centre stays.
void Bounds::Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }

void Bounds::Expand(const Vec3& amount) { extents += amount * 0.5f; }

Vec3 Bounds::ClosestPoint(const Vec3& p) const {
  const Vec3 mn = min(), mx = max();
  return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

// Clips the ray's line against one pair of faces per axis, keeping the overlap [tNear, tFar]. On a
// miss, distance is left unwritten.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vec3 mn = min(), mx = max();
  float tNear = -Mathf::Infinity;
  float tFar = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i];
    const float d = ray.direction[i];
    if (Mathf::Abs(d) < 1e-12f) {
      // Parallel to this slab: a hit only if the origin lies within it.
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t0 = (mn[i] - o) / d;
    float t1 = (mx[i] - o) / d;
    // A negative direction meets the max face first: slab 1..3, origin 5, d -1 gives 4 and 2,
    // swapped to enter at 2 and leave at 4.
    if (t0 > t1) {
      const float tmp = t0;
      t0 = t1;
      t1 = tmp;
    }
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // The whole overlap lies behind the origin.
  if (tFar < 0.0f) return false;
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

}  // namespace regolith
