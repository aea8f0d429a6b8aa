#pragma once
// Random: game code's draws from the active scene's seedable generator. A float range
// includes both ends; an integer range includes the lower and excludes the upper bound.
#include <cstdint>

#include "core/math/rng.h"

namespace regolith {

class Random {
 public:
  static float Range(float min, float max) { return Generator().Range(min, max); }
  static int Range(int min, int max) { return Generator().Range(min, max); }
  static float value() { return Generator().Value(); }
  static void InitState(uint32_t seed) { Generator().Seed(seed); }

 private:
  static Rng& Generator();
};

}  // namespace regolith
