// Color: linear RGBA with float channels (nominally 0..1), for materials, lights and interface text.
// `==` is approximate (squared difference of the four channels below 1e-10).
#pragma once

#include "core/math/mathf.h"

namespace regolith {

// A plain value type whose arithmetic treats alpha like the other channels and never clamps, so
// results may leave 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Opaque by default, so a colour made from three values is fully visible.
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  // Differs from a default-constructed Color, which is black with alpha 1.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Channel-wise interpolation, t clamped to 0..1.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    // A t outside 0..1 extrapolates here: from 0.2 to 0.6 with t 1.5 gives 0.8. The clamping
    // happens in Lerp.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Multiplying by white() leaves a colour unchanged; multiplying by clear() zeroes alpha too.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled as well: white() * 0.5f has alpha 0.5, unlike the opaque gray().
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

// Colours differing in a single channel match while that difference is below about 1e-5. Equality
// is not transitive: two colours may each match a third and not each other.
constexpr bool operator==(const Color& x, const Color& y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace regolith
