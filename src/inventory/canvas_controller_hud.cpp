// The main canvas's part of the HUD: the player's health bar, the creature's health bar and
// which creature it follows, and the quick-weapon button's refresh on inventory changes.
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/hp_bar.h"
#include "player/interactable.h"
#include "player/menu_script.h"

namespace regolith {

void CanvasController::StartHud() {
  if (InvManager::instance && mainUI)
    if (auto* menu = mainUI->GetComponent<MenuScript>())
      InvManager::instance->OnInvChangedCallback.Add(menu, &MenuScript::UpdateFastSlot);

  // The player manager knows the player from its own first frame; until then the tag does.
  SceneObject* player = PlayerManager::instance ? PlayerManager::instance->player.get() : nullptr;
  if (!player) player = scene().FindWithTag("Player");
  if (player) pStats = player->GetComponent<PlayerStats>();
  if (pStats) pStats->onHPChange.Add(this, &CanvasController::UpdateHPBar);
  UpdateHPBar();
  if (bar2) bar2->Show(false);

  if (PlayerInteractions::instance)
    PlayerInteractions::instance->onEnemiesInRange.Add(this, &CanvasController::StarttrackEnemy);
}

void CanvasController::UpdateHPBar() {
  if (bar1) bar1->UpdateBar(pStats.get());
}

void CanvasController::StarttrackEnemy(bool act) {
  if (act) {
    onEnemyInRange.Add(this, &CanvasController::TrackEnemy);
    return;
  }
  onEnemyInRange.Remove(this, &CanvasController::TrackEnemy);
  stopTrackEnemy();
}

void CanvasController::stopTrackEnemy() {
  // Only this canvas's own entry leaves the creature's list, whoever else listens to it; and
  // the creature is forgotten in every case, so that tracking it again shows its bar again.
  if (currentEnemy) currentEnemy->onEnemyHPChange.Remove(this, &CanvasController::UpdateHPBar2);
  currentEnemy = nullptr;
  if (bar2) bar2->Show(false);
}

void CanvasController::UpdateHPBar2() {
  if (bar2 && currentEnemy) bar2->UpdateBar(currentEnemy->stats.get());
}

void CanvasController::TrackEnemy() {
  Interactable* nearest = PlayerInteractions::instance ? PlayerInteractions::instance->FindNearestEnemy() : nullptr;
  if (!nearest || !nearest->stats) {
    StarttrackEnemy(false);
    return;
  }
  if (currentEnemy == nearest) return;
  if (currentEnemy) currentEnemy->onEnemyHPChange.Remove(this, &CanvasController::UpdateHPBar2);
  currentEnemy = nearest;
  if (bar2) bar2->Show(true);
  UpdateHPBar2();
  nearest->onEnemyHPChange.Add(this, &CanvasController::UpdateHPBar2);
}

}  // namespace regolith
