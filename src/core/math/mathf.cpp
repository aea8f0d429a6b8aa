/*
 * Rounding, wrapping, angle and easing helpers; the angle functions all rest on DeltaAngle, which
 * itself rests on Repeat.
 */
#include "core/math/mathf.h"

namespace regolith {

float Mathf::Round(float v) {
  if (!std::isfinite(v)) return v;
  const float lower = std::floor(v);
  const float frac = v - lower;  // exact for floats
  if (frac < 0.5f) return lower;
  if (frac > 0.5f) return lower + 1.0f;
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// Flooring wraps negatives upwards: -30 with length 360 gives 330. The clamp absorbs rounding
// error.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - 1 = 2, on the way back down.
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the shorter way round: 10 to 350 gives 340, then -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// The caller keeps velocity between calls, as each step reads and updates it.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never pass the original target.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Flattens both ends: 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace regolith
