#include "core/tween/ease.h"

#include <cmath>

#include "core/math/mathf.h"

namespace regolith {

namespace {

float BounceOut(float u) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (u < 1.0f / d) return k * u * u;
  if (u < 2.0f / d) {
    u -= 1.5f / d;
    return k * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return k * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return k * u * u + 0.984375f;
}

// Period p = 0.3 and shift s = p / 4 of the duration; both scale with it, so in units of
// progress the duration drops out.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4.0f;

float ElasticOut(float u) {
  return std::pow(2.0f, -10.0f * u) * std::sin((u - kElasticShift) * 2.0f * Mathf::kPI / kElasticPeriod) + 1.0f;
}

float ElasticIn(float u) {
  const float v = u - 1.0f;
  return -std::pow(2.0f, 10.0f * v) * std::sin((v - kElasticShift) * 2.0f * Mathf::kPI / kElasticPeriod);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // The ends are exact for every ease, so a finished tween lands on its target value.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float f = -2.0f * t + 2.0f;
      return 1.0f - f * f * f / 2.0f;
    }
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: {
      const float f = t - 1.0f;
      return f * f * f + 1.0f;
    }
    case Ease::BounceIn: return 1.0f - BounceOut(1.0f - t);
    case Ease::BounceOut: return BounceOut(t);
    case Ease::ElasticIn: return ElasticIn(t);
    case Ease::ElasticOut: return ElasticOut(t);
  }
  return t;
}

}  // namespace regolith
