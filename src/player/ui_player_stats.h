#pragma once
// UI_PlayerStats: the panel of the player's five combat numbers (damage, attack rate, attack
// distance, armour, speed), each the stat's effective value with what is worn. It follows the
// player's stats: written at start and after every equipment check that changed something.
#include <array>

#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class PlayerStats;
class Text;

class UI_PlayerStats : public Behaviour {
 public:
  std::array<Ref<Text>, 5> textFields;  // scene data, in the order above
  Ref<PlayerStats> stats;

  // Finds the player through the player manager and subscribes to its stats updates.
  void Start() override;

  void UpdateStats();
};

}  // namespace regolith
