/*
 * Turns raw engine draws into unbiased integers and evenly spread points. Each draw advances the
 * shared engine, so changing their number or order changes what later calls return for the same
 * seed.
 */
#include "core/math/rng.h"

#include <cmath>

namespace regolith {

int Rng::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  // Rejection keeps every value equally likely: drop draws from the incomplete top block.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // For a span of 10 the limit is 4294967290, so the last 6 of the 2^32 possible draws are
  // rejected.
  uint64_t draw;
  do {
    draw = static_cast<uint32_t>(engine_());
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

Vec2 Rng::InsideUnitCircle() {
  const float angle = Value() * 2.0f * Mathf::kPI;
  // Area grows with the squared radius; without the root, points would crowd the centre.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Rng::OnUnitSphere() {
  // Slices of equal height on a sphere have equal area, so a uniform z spreads points evenly.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Value() * 2.0f * Mathf::kPI;
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Rng::InsideUnitSphere() {
  const Vec3 dir = OnUnitSphere();
  // Volume grows with the cubed radius, hence the cube root.
  return dir * std::cbrt(Value());
}

}  // namespace regolith
