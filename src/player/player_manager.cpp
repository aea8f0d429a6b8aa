// PlayerManager: finding the player, the survival ticks and the restart after death.
//
// Survival runs as three steps on playerUpdate, each with its own timer of game time:
// - oxygen, every oxygenDecreaseInterval: falls by oxygenLoss outside a finished building of the
//   home and rises by oxygenGain inside one (to maxOxygen); at 0 the player loses
//   suffocationDamage health instead (armour does not help; death at 0 as from a hit);
// - energy, every energyDecreaseInterval: falls by energyLoss while walking, rises by energyGain
//   while standing (to maxEnergy);
// - health, every hpEncreaseIntervalHight inside a finished building and every
//   hpEncreaseIntervalLow outside: regenerates by hpRegeneration while oxygen and energy are
//   above 0.
// With survivalDrain off (the settings screen) oxygen and energy only rise: nobody suffocates.
#include <algorithm>
#include <cmath>

#include "construction/home_constructor.h"
#include "core/log/log.h"
#include "core/scene/time.h"
#include "player/character_stats.h"

namespace regolith {

namespace {

// Faster than this over the ground (units per second) counts as walking.
constexpr float kWalkingSpeed = 0.3f;

// Advances `timer` by the frame time; true (and the timer wrapped) when `interval` has passed.
bool Tick(float& timer, float interval) {
  timer += Time::deltaTime();
  if (timer < interval) return false;
  timer = interval > 0 ? std::fmod(timer, interval) : 0;
  return true;
}

// What a rise by `gain` toward `max` may add without passing it (a value above it stays).
int RiseToward(float value, float max, int gain) {
  if (value >= max) return 0;
  return static_cast<int>(std::min(static_cast<float>(gain), std::ceil(max - value)));
}

}  // namespace

void PlayerManager::Start() {
  player = scene().FindWithTag("Player");
  pStats = player ? player->GetComponent<PlayerStats>() : nullptr;
  if (player) lastPosition_ = player->position();
  hpStartEncrease();
}

void PlayerManager::Update() {
  if (!playerUpdate.empty()) playerUpdate.Invoke();
}

void PlayerManager::KillPlayer() {
  Log::Info("Player died: the scene restarts");
  scene().RequestReload();
}

void PlayerManager::hpStartEncrease() {
  playerUpdate.Add(this, &PlayerManager::watchPlayer);
  playerUpdate.Add(this, &PlayerManager::oxygenDecrease);
  playerUpdate.Add(this, &PlayerManager::energyDecrease);
  playerUpdate.Add(this, &PlayerManager::hpEncrease);
}

void PlayerManager::watchPlayer() {
  if (!player) return;
  const Vec3 now = player->position();
  const float dt = Time::deltaTime();
  const Vec3 step(now.x - lastPosition_.x, 0, now.z - lastPosition_.z);
  walking_ = dt > 0 && step.magnitude() / dt > kWalkingSpeed;
  lastPosition_ = now;
  inside_ = HomeConstructor::instance && HomeConstructor::instance->IsInsideFinishedBuilding(now);
}

void PlayerManager::oxygenDecrease() {
  if (!pStats || pStats->dead || !Tick(oxygenTimer, oxygenDecreaseInterval)) return;
  PlayerStats& stats = *pStats;
  if (inside_) {
    if (const int rise = RiseToward(stats.currentOxygen, stats.maxOxygen, oxygenGain)) stats.ChangeOxygenBy(-rise);
  } else if (!survivalDrain) {
    return;
  } else if (stats.currentOxygen > 0) {
    stats.ChangeOxygenBy(oxygenLoss);
  } else {
    stats.ChangeHealthBy(-suffocationDamage);
  }
}

void PlayerManager::energyDecrease() {
  if (!pStats || pStats->dead || !Tick(energyTimer, energyDecreaseInterval)) return;
  PlayerStats& stats = *pStats;
  if (walking_) {
    if (stats.currentEnergy > 0 && survivalDrain) stats.ChangeEnergyBy(energyLoss);
  } else if (const int rise = RiseToward(stats.currentEnergy, stats.maxEnergy, energyGain)) {
    stats.ChangeEnergyBy(-rise);
  }
}

void PlayerManager::hpEncrease() {
  if (!pStats || pStats->dead) return;
  if (!Tick(hpTimer, inside_ ? hpEncreaseIntervalHight : hpEncreaseIntervalLow)) return;
  PlayerStats& stats = *pStats;
  if (stats.currentOxygen > 0 && stats.currentEnergy > 0 && stats.currentHealth < stats.maxHealth)
    stats.ChangeHealthBy(hpRegeneration);
}

}  // namespace regolith
