// Vec3: a 3D vector of floats, used for positions, directions and scales.
// Axes are left-handed: x right, y up, z forward. Angles are in degrees.
// `==` is approximate (squared distance below 1e-10); grid keys must use ExactEqual,
// Vec3ExactHash and Vec3ExactEq instead, which compare the bits of each component.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/math/mathf.h"

namespace regolith {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }

  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero for vectors shorter than 1e-5.
  Vec3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(right, up) = forward.
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 Min(const Vec3& a, const Vec3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vec3 Max(const Vec3& a, const Vec3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  static float Distance(const Vec3& a, const Vec3& b);
  // Unsigned angle in degrees (0..180); 0 when either vector is (nearly) zero.
  static float Angle(const Vec3& from, const Vec3& to);
  // Angle from `from` to `to` in degrees (-180..180), signed like Quat::AngleAxis about `axis`:
  // forward to right about up is +90.
  static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
  // Steps from current towards target by at most maxDistanceDelta; never passes the target.
  static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
  static Vec3 Project(const Vec3& v, const Vec3& onNormal);
  static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
  static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
  // Reflects direction off the plane with the given (unit) normal.
  static Vec3 Reflect(const Vec3& direction, const Vec3& normal);
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(const Vec3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }

// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vec3& a, const Vec3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

namespace detail {
// Bits of a float with -0 folded into +0, so exact comparison and hashing agree.
inline uint32_t ExactFloatBits(float f) {
  if (f == 0.0f) f = 0.0f;
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace detail

// Exact component equality (bitwise, +0 == -0); use for grid keys.
inline bool ExactEqual(const Vec3& a, const Vec3& b) {
  return detail::ExactFloatBits(a.x) == detail::ExactFloatBits(b.x) &&
         detail::ExactFloatBits(a.y) == detail::ExactFloatBits(b.y) &&
         detail::ExactFloatBits(a.z) == detail::ExactFloatBits(b.z);
}

struct Vec3ExactHash {
  size_t operator()(const Vec3& v) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t bits : {detail::ExactFloatBits(v.x), detail::ExactFloatBits(v.y), detail::ExactFloatBits(v.z)}) {
      h = (h ^ bits) * 1099511628211ull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h);
  }
};

struct Vec3ExactEq {
  bool operator()(const Vec3& a, const Vec3& b) const { return ExactEqual(a, b); }
};

// "(1.00, 2.00, 3.00)": two decimals, for logs.
std::string ToString(const Vec3& v);

}  // namespace regolith
