// Vec2: a 2D vector of floats, used for screen points, joystick directions and texture offsets.
// `==` is approximate (squared distance below 1e-10), like Vec3.
#pragma once

#include <cmath>
#include <string>

#include "core/math/mathf.h"

namespace regolith {

// Plain value type that starts as the zero vector. Arithmetic is per component and unchecked, so
// dividing by zero yields infinities or NaN; normalized() is the one operation that tests its
// divisor.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 one() { return {1.0f, 1.0f}; }

  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  // Compare this with a squared radius to avoid the root: (3, 4) gives 25, where magnitude() gives
  // 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero for vectors shorter than 1e-5.
  Vec2 normalized() const {
    // (3, 4) has length 5 and becomes (0.6, 0.8).
    const float m = magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : zero();
  }

  // Equals the product of both lengths and the cosine between them: positive when less than 90
  // degrees apart, zero when perpendicular.
  static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vec2& a, const Vec2& b) { return Vec2{a.x - b.x, a.y - b.y}.magnitude(); }
  // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0), where Lerp stops
  // at (10, 0).
  static constexpr Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
};

constexpr Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(const Vec2& a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, const Vec2& a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(const Vec2& a, float s) { return {a.x / s, a.y / s}; }

// Not transitive: x values of 0, 0.000008 and 0.000016 each equal their neighbour, yet the first
// and last differ. That makes it unfit for hash keys.
constexpr bool operator==(const Vec2& a, const Vec2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }

// "(1.00, 2.00)": two decimals, for logs.
std::string ToString(const Vec2& v);

}  // namespace regolith
