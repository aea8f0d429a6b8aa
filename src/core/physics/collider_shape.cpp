// Geometry of placed collider shapes: bounds and exact ray tests (no physics library needed, so a
// single collider can be tested without a world and world queries get exact hit points).
#include <cmath>
#include <utility>

#include "core/physics/collider.h"

namespace regolith {

namespace {

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 AxisVector(int axis) { return axis == 0 ? Vec3(1, 0, 0) : axis == 2 ? Vec3(0, 0, 1) : Vec3(0, 1, 0); }

// First entry of the ray into the sphere; false when it misses or starts inside.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  const Vec3 oc = o - c;
  const float b = Vec3::Dot(oc, d);
  const float cc = Vec3::Dot(oc, oc) - r * r;
  if (cc < 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

bool RayBox(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
  const Quat inv = Quat::Inverse(s.rotation);
  const Vec3 o = inv * (ray.origin - s.position);
  const Vec3 d = inv * ray.direction;
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    const float h = s.halfExtents[i];
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return false;
      continue;
    }
    float t0 = (-h - o[i]) / d[i];
    float t1 = (h - o[i]) / d[i];
    float entrySign = -1;  // entering through the -h face
    if (t0 > t1) {
      std::swap(t0, t1);
      entrySign = 1;
    }
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = entrySign;
    }
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0 || tNear > maxDistance) return false;  // behind, or starts inside
  Vec3 n;
  n[axis] = sign;
  distance = tNear;
  normal = s.rotation * n;
  return true;
}

bool RayCapsule(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
  const Vec3 u = s.rotation * AxisVector(s.axis);
  const Vec3 a = s.position - u * s.halfSegment;
  const Vec3 b = s.position + u * s.halfSegment;
  const float length = 2 * s.halfSegment;
  const Vec3& o = ray.origin;
  const Vec3& d = ray.direction;
  const float r = s.radius;

  // A ray starting inside does not hit.
  const Vec3 oa = o - a;
  const float along = Mathf::Clamp(Vec3::Dot(oa, u), 0.0f, length);
  if ((oa - u * along).sqrMagnitude() < r * r) return false;

  // Outside the whole capsule means outside each part, so the first entry is the nearest entry
  // into either cap sphere or the side of the cylinder between them.
  float best = Mathf::Infinity;
  Vec3 bestNormal;
  float t;
  if (RaySphere(o, d, a, r, t) && t < best) {
    best = t;
    bestNormal = (o + d * t - a) / r;
  }
  if (RaySphere(o, d, b, r, t) && t < best) {
    best = t;
    bestNormal = (o + d * t - b) / r;
  }
  const Vec3 dPerp = d - u * Vec3::Dot(d, u);
  const Vec3 oPerp = oa - u * Vec3::Dot(oa, u);
  const float qa = Vec3::Dot(dPerp, dPerp);
  if (qa > 1e-12f) {
    const float qb = Vec3::Dot(oPerp, dPerp);
    const float qc = Vec3::Dot(oPerp, oPerp) - r * r;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0) {
      t = (-qb - std::sqrt(disc)) / qa;
      const float y = Vec3::Dot(oa + d * t, u);
      if (t >= 0 && y >= 0 && y <= length && t < best) {
        best = t;
        bestNormal = (oPerp + dPerp * t).normalized();
      }
    }
  }
  if (best > maxDistance) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

}  // namespace

Bounds ColliderShape::bounds() const {
  switch (kind) {
    case Kind::Box: {
      const Vec3 ext = Abs(rotation * Vec3(1, 0, 0)) * halfExtents.x + Abs(rotation * Vec3(0, 1, 0)) * halfExtents.y +
                       Abs(rotation * Vec3(0, 0, 1)) * halfExtents.z;
      return {position, ext};
    }
    case Kind::Sphere: return {position, Vec3(radius, radius, radius)};
    case Kind::Capsule: {
      const Vec3 ext = Abs(rotation * AxisVector(axis)) * halfSegment + Vec3(radius, radius, radius);
      return {position, ext};
    }
  }
  return {position, Vec3()};
}

bool ColliderShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
  switch (kind) {
    case Kind::Box: return RayBox(*this, ray, maxDistance, distance, normal);
    case Kind::Sphere: {
      float t;
      if (!RaySphere(ray.origin, ray.direction, position, radius, t) || t > maxDistance) return false;
      distance = t;
      normal = radius > 0 ? (ray.GetPoint(t) - position) / radius : -ray.direction;
      return true;
    }
    case Kind::Capsule: return RayCapsule(*this, ray, maxDistance, distance, normal);
  }
  return false;
}

}  // namespace regolith
