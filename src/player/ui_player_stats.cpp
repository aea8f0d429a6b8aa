#include "player/ui_player_stats.h"

#include "core/math/float_text.h"
#include "core/ui/text.h"
#include "player/character_stats.h"

namespace regolith {

void UI_PlayerStats::Start() {
  // The player manager knows the player from its own first frame; until then the tag does.
  SceneObject* player = PlayerManager::instance ? PlayerManager::instance->player.get() : nullptr;
  if (!player) player = scene().FindWithTag("Player");
  if (player) stats = player->GetComponent<PlayerStats>();
  if (!stats) return;
  stats->onStatsUpdate.Add(this, &UI_PlayerStats::UpdateStats);
  UpdateStats();
}

void UI_PlayerStats::UpdateStats() {
  if (!stats) return;
  const PlayerStats& s = *stats;
  const std::array<const Stat*, 5> values{&s.damage, &s.attackRate, &s.attackDist, &s.armor, &s.speed};
  for (size_t i = 0; i < values.size(); ++i)
    if (textFields[i]) textFields[i]->text = FloatText(values[i]->GetValue());
}

}  // namespace regolith
