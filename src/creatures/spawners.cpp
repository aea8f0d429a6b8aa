#include "creatures/spawners.h"

#include "construction/home_constructor.h"
#include "core/log/log.h"
#include "core/math/vec3.h"
#include "core/scene/time.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "presentation/notice_board.h"

namespace regolith {

void WakeCreature(SceneObject& creature) {
  creature.SetActive(true);
  if (creature.GetComponent<CreatureChase>()) creature.AddComponent<ChaseOnWake>();
}

void ChaseOnWake::TryFollow() {
  if (done_) return;  // removed at the end of the frame, so its Update may still come
  // The chase follows from its own first frame on. It was made before this, so it starts first
  // in the frame both are ready; a disabled chase is waited for.
  auto* chase = GetComponent<CreatureChase>();
  if (chase && !chase->started()) return;
  done_ = true;
  if (chase) chase->StartFollow();
  scene().Destroy(this);
}

// --- SpawnTrigger

void SpawnTrigger::Start() {
  if (!player && PlayerManager::instance) player = PlayerManager::instance->player;
}

void SpawnTrigger::Update() {
  if (fired_) return;
  // The player manager finds the player on its own first frame, which may come after this one.
  if (!player) {
    if (PlayerManager::instance) player = PlayerManager::instance->player;
    if (!player) return;
  }
  if (Vec3::Distance(player->position(), transform().position()) > kWakeDistance) return;
  fired_ = true;
  for (const Ref<SceneObject>& creature : enemies) {
    if (creature)
      WakeCreature(*creature);
    else
      Log::Warning("SpawnTrigger '" + gameObject().name + "': a creature of its group is missing");
  }
  scene().Destroy(&gameObject());
}

// --- EnemiesSpawnerDemo

void EnemiesSpawnerDemo::OnTriggerEnter(Collider& /*other*/) {
  if (fired_) return;  // several colliders may enter in the frame it fires
  fired_ = true;
  for (const Ref<SceneObject>& creature : enemies)
    if (creature) WakeCreature(*creature);
  scene().Destroy(&gameObject());
}

// --- TestEnemySpawner

void TestEnemySpawner::ActivateSpawn(bool act) {
  timer = 0;
  active = act;
  if (isFirstTime) {
    isFirstTime = false;
    SpawnWave();
  }
}

void TestEnemySpawner::SpawnWave() {
  int made = 0;
  lastWave_.clear();
  for (const Ref<SceneObject>& original : enemies) {
    if (!original) continue;
    SceneObject* copy = scene().Instantiate(*original);
    if (!copy) continue;
    WakeCreature(*copy);
    lastWave_.push_back(copy);
    ++made;
  }
  ++wavesSpawned_;
  onWave.Invoke(made);
}

void TestEnemySpawner::Update() {
  if (!active) return;
  timer += Time::deltaTime();
  if (timer > spawnInterval) {
    timer = 0;
    SpawnWave();
  }
}

// --- HomeWaves

void HomeWaves::Start() {
  if (!home) home = HomeConstructor::instance;
  if (!spawner) {
    Log::Error("HomeWaves '" + gameObject().name + "' has no wave spawner");
    return;
  }
  spawner->onWave.Add(this, &HomeWaves::Announce);
  if (!home) return;
  // A stored home restored before this frame is already finished; one restored later, or built
  // by the player, reports its first finished building.
  if (home->HasFinishedBuilding())
    BuildingFinished();
  else
    home->onBuildingFinished.Add(this, &HomeWaves::BuildingFinished);
}

void HomeWaves::OnDestroy() {
  if (home) home->onBuildingFinished.Remove(this, &HomeWaves::BuildingFinished);
  if (spawner) spawner->onWave.Remove(this, &HomeWaves::Announce);
}

void HomeWaves::BuildingFinished() {
  if (switchedOn_ || !spawner) return;
  switchedOn_ = true;
  if (home) home->onBuildingFinished.Remove(this, &HomeWaves::BuildingFinished);
  spawner->ActivateSpawn(true);
}

void HomeWaves::Announce(int creatures) {
  if (creatures <= 0 || !NoticeBoard::instance) return;
  NoticeBoard::instance->Show(announcement + std::to_string(creatures));
}

}  // namespace regolith
