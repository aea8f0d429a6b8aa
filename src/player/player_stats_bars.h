#pragma once
// PlayerStatsBars: the HUD's three fill bars of the player's survival values: health, oxygen
// and energy, each the current value over its maximum. The bars follow the player's stats: they
// subscribe to PlayerStats::onBarsUpdate, which runs after every change of any of the three.
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Image;
class PlayerStats;

class PlayerStatsBars : public Behaviour {
 public:
  static inline Ref<PlayerStatsBars> instance;

  Ref<PlayerStats> pStats;  // the player's, found by the "Player" tag
  Ref<Image> hpBar;         // scene data: the three fill images
  Ref<Image> oxygenBar;
  Ref<Image> energyBar;

  void Awake() override { instance = this; }
  // Finds the player, follows its changes and shows its values at once: the bars start true,
  // not at their scene values until the first change.
  void Start() override;

  void UpdateStats();

 private:
  void FindPlayer();
};

}  // namespace regolith
