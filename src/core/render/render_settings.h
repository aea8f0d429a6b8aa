#pragma once
// RenderSettings: the scene-wide look that is not on any object: ambient light, fog and the sky
// gradient. Plain values set by scene content and read by the backend; UpdateEnvironment tells
// the backend that emissive surfaces or the sky changed and the ambient lighting should be
// recomputed (it compares environmentVersion). Reset puts the defaults back (a new scene, a
// test).
#include <cstdint>

#include "core/math/color.h"

namespace regolith {

class RenderSettings {
  struct Defaults {
    static constexpr Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    static constexpr Color fog{0.55f, 0.62f, 0.70f, 1.0f};
    static constexpr float fogDensity = 0.01f;
    static constexpr Color skyTop{0.23f, 0.42f, 0.72f, 1.0f};
    static constexpr Color skyHorizon{0.70f, 0.78f, 0.86f, 1.0f};
    static constexpr Color skyBottom{0.30f, 0.28f, 0.26f, 1.0f};
  };

 public:
  static inline Color ambientColor = Defaults::ambient;
  static inline bool fog = false;
  static inline Color fogColor = Defaults::fog;
  static inline float fogDensity = Defaults::fogDensity;  // exponential fog, per unit of distance
  static inline Color skyTopColor = Defaults::skyTop;
  static inline Color skyHorizonColor = Defaults::skyHorizon;
  static inline Color skyBottomColor = Defaults::skyBottom;

  static void UpdateEnvironment() { ++environmentVersion_; }
  static uint64_t environmentVersion() { return environmentVersion_; }
  static void Reset() {
    ambientColor = Defaults::ambient;
    fog = false;
    fogColor = Defaults::fog;
    fogDensity = Defaults::fogDensity;
    skyTopColor = Defaults::skyTop;
    skyHorizonColor = Defaults::skyHorizon;
    skyBottomColor = Defaults::skyBottom;
    ++environmentVersion_;
  }

 private:
  static inline uint64_t environmentVersion_ = 0;
};

}  // namespace regolith
