// Mathf: scalar helpers for game code (clamping, interpolation, angle wrapping, rounding).
// All angles are in degrees except the plain trigonometric wrappers (Sin, Cos, Atan2, ...),
// which take and return radians as usual. Holds no state.
#pragma once

#include <cmath>
#include <limits>

namespace regolith {

struct Mathf {
  static constexpr float kPI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = kPI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / kPI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // Smallest positive float (a denormal), not a comparison tolerance: use Approximately for that.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  // Zero counts as positive.
  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // Steps from current towards target by at most maxDelta; never passes the target.
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
  }
  // True when a and b differ by less than a millionth of the larger magnitude.
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Sin(float rad) { return std::sin(rad); }
  static float Cos(float rad) { return std::cos(rad); }
  static float Tan(float rad) { return std::tan(rad); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

  // Rounds to the nearest integer; an exact half goes to the even neighbour (2.5 -> 2, -1.5 -> -2).
  static float Round(float v);
  static int RoundToInt(float v) { return static_cast<int>(Round(v)); }

  // Wraps t into [0, length).
  static float Repeat(float t, float length);
  // Bounces t back and forth between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference from current to target, in -180..180 degrees.
  static float DeltaAngle(float current, float target);
  // MoveTowards for angles in degrees: takes the short way round, never overshoots.
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Lerp for angles in degrees: takes the short way round, t clamped.
  static float LerpAngle(float a, float b, float t);
  // Critically damped spring towards target; velocity is carried between calls by the caller.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity);
  static float SmoothStep(float from, float to, float t);
};

}  // namespace regolith
