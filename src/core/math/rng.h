// Rng: a seedable random generator (one per scene), deterministic for a given seed on every
// platform: it uses std::mt19937's raw output only, never the library's distributions, whose
// results differ between standard libraries.
#pragma once

#include <cstdint>
#include <random>

#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {

class Rng {
 public:
  explicit Rng(uint32_t seed = 0) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  // Uniform in [0, 1], both ends included.
  float Value() { return UnitFromBits(NextBits24()); }
  // Uniform between a and b with both ends included; a > b is allowed.
  float Range(float a, float b) { return RangeFromUnit(a, b, Value()); }
  // Uniform in [a, b): a included, b excluded; a when b <= a.
  int Range(int a, int b);

  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  // The mappings Value and Range use, exposed so their end points can be checked exactly:
  // 0 -> 0 and 0xFFFFFF -> 1; t = 0 gives a and t = 1 gives b exactly.
  static constexpr float UnitFromBits(uint32_t bits24) {
    return static_cast<float>(bits24 & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
  }
  static constexpr float RangeFromUnit(float a, float b, float t) {
    if (t >= 1.0f) return b;
    const float v = a + (b - a) * t;
    return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b));  // rounding never leaves [a, b]
  }

 private:
  uint32_t NextBits24() { return static_cast<uint32_t>(engine_()) >> 8; }

  std::mt19937 engine_;
};

}  // namespace regolith
