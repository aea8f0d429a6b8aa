#include "player/player_stats_bars.h"

#include "core/ui/image.h"
#include "player/character_stats.h"

namespace regolith {

namespace {

// The fill of a bar; the image keeps it within 0..1, so more than the maximum shows full.
float Share(float current, float maximum) { return maximum > 0 ? current / maximum : 0; }

}  // namespace

void PlayerStatsBars::FindPlayer() {
  if (SceneObject* player = scene().FindWithTag("Player")) pStats = player->GetComponent<PlayerStats>();
}

void PlayerStatsBars::Start() {
  FindPlayer();
  if (pStats) pStats->onBarsUpdate.Add(this, &PlayerStatsBars::UpdateStats);
  UpdateStats();
}

void PlayerStatsBars::UpdateStats() {
  if (!pStats) FindPlayer();
  if (!pStats) return;
  const PlayerStats& s = *pStats;
  if (hpBar) hpBar->SetFillAmount(Share(s.currentHealth, s.maxHealth));
  if (oxygenBar) oxygenBar->SetFillAmount(Share(s.currentOxygen, s.maxOxygen));
  if (energyBar) energyBar->SetFillAmount(Share(s.currentEnergy, s.maxEnergy));
}

}  // namespace regolith
