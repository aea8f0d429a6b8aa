#pragma once
// The stress scene ("stress"): the game scene with everything a late game can hold at once, for
// measuring: a home finished on all three storeys, 200 creatures of every kind chasing the
// player, 20 turrets, the scout bots and worms. The player cannot die in it (the crowd would end
// the run in seconds). The program gives it a data folder of its own, so it never writes over a
// player's home.
#include "core/scene/scene.h"

namespace regolith {

inline constexpr int kStressCreatures = 200;
inline constexpr int kStressTurrets = 20;

void BuildStressScene(Scene& scene);

}  // namespace regolith
