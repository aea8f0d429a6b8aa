/*
 * Turns player actions into one-shot sounds. Animation messages and delegate callbacks each end in
 * a handler that picks a clip and hands it to Play, the single way out to the AudioSource. Awake
 * registers the messages, Start joins the delegates, and OnDestroy leaves them.
 */
#include "content/action_sounds.h"

#include "construction/home_constructor.h"
#include "content/sounds.h"
#include "core/audio/audio_source.h"
#include "creatures/spawners.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/interactable.h"
#include "player/player_control.h"

namespace regolith {

void ActionSounds::Awake() {
  onMessage("_AnimPickupAtStart", &ActionSounds::_AnimPickupAtStart);
  onMessage("_LootStart", &ActionSounds::_LootStart);
  onMessage("_AnimMineEnd", &ActionSounds::_AnimMineEnd);
}

void ActionSounds::Start() {
  source_ = GetComponent<AudioSource>();
  if (home) home->onPieceBuilt.Add(this, &ActionSounds::PieceBuilt);
  inventories_ = InvManager::instance;
  if (inventories_) inventories_->OnLootTaken.Add(this, &ActionSounds::LootTaken);
  waves_ = scene().FindObjectOfType<TestEnemySpawner>();
  if (waves_) waves_->onWave.Add(this, &ActionSounds::WaveStarted);
}

// Leaves through the same references Start joined by, so home must not be reassigned in between,
// or the old one keeps its subscription.
void ActionSounds::OnDestroy() {
  if (home) home->onPieceBuilt.Remove(this, &ActionSounds::PieceBuilt);
  if (inventories_) inventories_->OnLootTaken.Remove(this, &ActionSounds::LootTaken);
  if (waves_) waves_->onWave.Remove(this, &ActionSounds::WaveStarted);
}

// A null clip, or a call before Start has found an AudioSource, is silent.
void ActionSounds::Play(const AudioClipPtr& clip) {
  if (clip && source_) source_->PlayOneShot(clip, volume);
}

void ActionSounds::PieceBuilt(std::string_view piece) { Play(BuildSound(piece)); }

void ActionSounds::LootTaken() { Play(LootTakeSound()); }

void ActionSounds::WaveStarted(int creatures) {
  if (creatures > 0) Play(WaveSound());
}

// The pickup clip's event; the loot clip's start reaches the player as the same message, after
// its own "_LootStart".
void ActionSounds::_AnimPickupAtStart() {
  const PlayerControl* control = PlayerControl::instance.get();
  // The cast yields null for a container or for no current target, so looting doesn't also play
  // the pickup sound.
  if (control && dynamic_cast<const Pickup*>(control->currentPickup.get())) Play(PickupSound());
}

void ActionSounds::_LootStart() { Play(LootOpenSound()); }

void ActionSounds::_AnimMineEnd() { Play(MineSound()); }

void AddActionSounds(SceneObject& player, HomeConstructor& home) {
  // Start reads home, so it must be set here before Start runs.
  player.AddComponent<ActionSounds>()->home = &home;
  if (auto* stats = player.GetComponent<PlayerStats>()) {
    stats->hurtSound = PlayerHurtSound();
    stats->deathSound = PlayerDeathSound();
  }
}

}  // namespace regolith
