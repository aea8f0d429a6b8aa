/*
 * Measures, steps, projects and clamps 3D vectors. Functions that divide by a length deal with the
 * zero case first, so such input gives a defined result rather than NaN.
 */
#include "core/math/vec3.h"

#include <cstdio>

namespace regolith {

float Vec3::Distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }

float Vec3::Angle(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  const float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float angle = Angle(from, to);
  // Only the side of axis the cross product falls on matters, so axis need not be unit length.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  const Vec3 delta = target - current;
  const float dist = delta.magnitude();
  // The zero test matters for a negative step, which fails the first test and would then divide by
  // zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + delta * (maxDistanceDelta / dist);
}

Vec3 Vec3::Project(const Vec3& v, const Vec3& onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return zero();
  // Dividing by the squared length allows an onNormal of any length: (3, 4, 0) onto (0, 2, 0)
  // gives (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

// A zero normal returns v unchanged.
Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

Vec3 Vec3::ClampMagnitude(const Vec3& v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vec3 Vec3::Reflect(const Vec3& direction, const Vec3& normal) {
  // (1, -1, 0) off the normal (0, 1, 0) has a dot of -1 and becomes (1, 1, 0).
  return direction - 2.0f * Dot(normal, direction) * normal;
}

std::string ToString(const Vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

}  // namespace regolith
