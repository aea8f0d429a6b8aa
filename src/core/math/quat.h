// Quat: a unit quaternion holding a rotation. Angles are in degrees.
// Euler(x, y, z) turns about z, then x, then y (q = Ry * Rx * Rz) in the left-handed frame
// (x right, y up, z forward): a positive y turn takes forward to right, a positive x turn
// pitches forward down, a positive z turn takes right to up. `q * v` rotates v.
#pragma once

#include "core/math/vec3.h"

namespace regolith {

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
  // Turn of angleDeg about axis (the axis need not be unit length; a zero axis gives identity).
  static Quat AngleAxis(float angleDeg, const Vec3& axis);
  // Faces forward with up as close to `up` as possible. A zero forward gives identity; when forward
  // is parallel to up, the result is the shortest turn from Vec3::forward() onto forward.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  // Shortest turn taking direction `from` onto direction `to`.
  static Quat FromToRotation(const Vec3& from, const Vec3& to);
  static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Smallest turn between the two rotations, 0..180 degrees.
  static float Angle(const Quat& a, const Quat& b);
  // Turns from `from` towards `to` by at most maxDegreesDelta; never passes `to`.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
  // Spherical interpolation along the short arc; t clamped to 0..1.
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  // Normalised linear interpolation along the short arc; t clamped to 0..1. Cheaper than Slerp.
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  static Quat Inverse(const Quat& q);

  // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) == *this.
  Vec3 eulerAngles() const;
  Quat normalized() const;
};

// Hamilton product: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quat operator*(const Quat& a, const Quat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vec3 operator*(const Quat& q, const Vec3& v) {
  // v + w*t + u x t with t = 2 (u x v), u the vector part of q.
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = 2.0f * Vec3::Cross(u, v);
  return v + q.w * t + Vec3::Cross(u, t);
}

// Approximate: the same rotation (q and -q count as equal).
constexpr bool operator==(const Quat& a, const Quat& b) { return Mathf::Abs(Quat::Dot(a, b)) > 1.0f - 1e-6f; }
constexpr bool operator!=(const Quat& a, const Quat& b) { return !(a == b); }

// "(0.00000, 0.70711, 0.00000, 0.70711)" for logs.
std::string ToString(const Quat& q);

}  // namespace regolith
