#pragma once
// The spawners: what wakes the creatures that wait in the scene, and what sends fresh ones.
//
// Creatures are placed beforehand and kept inactive until a spawner wakes them:
// - SpawnTrigger wakes its group when the player comes within 8 units of it, then removes itself.
// - EnemiesSpawnerDemo wakes its group when anything enters its trigger volume, then removes
//   itself.
// - TestEnemySpawner copies a set of creature templates (a wave) every `spawnInterval` seconds
//   while it is switched on; each copy stands where its template stands and comes awake, chasing.
// - HomeWaves switches a wave spawner on once the home has a finished building, and announces
//   every wave on the notice line.
//
// None of them owns the creatures: the groups and templates are scene objects of their own, and
// the copies a wave makes belong to the scene (switching the waves off keeps them).
#include <string>
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class HomeConstructor;

// Wakes a creature object: activates it and, once its chase has had its first frame, starts the
// chase (a creature a spawner wakes comes for the player, wherever the player is).
void WakeCreature(SceneObject& creature);

// Starts the chase of its creature as soon as the chase has started, then removes itself: what
// WakeCreature leaves on a creature it woke. A creature without a chase loses it at once.
class ChaseOnWake : public Behaviour {
 public:
  void Start() override { TryFollow(); }
  void Update() override { TryFollow(); }

 private:
  void TryFollow();

  bool done_ = false;
};

// Wakes `enemies` (in order) once the player is within `kWakeDistance` of this object, then
// removes this object. Every entry is a creature; an absent one is skipped with a warning.
class SpawnTrigger : public Behaviour {
 public:
  static constexpr float kWakeDistance = 8;

  std::vector<Ref<SceneObject>> enemies;
  Ref<SceneObject> player;  // taken from the player manager on the first frame

  void Start() override;
  void Update() override;

  bool fired() const { return fired_; }

 private:
  bool fired_ = false;
};

// Wakes every present entry of `enemies` when any collider enters this object's trigger volume
// (no tag test), then removes this object. Entries may be empty.
class EnemiesSpawnerDemo : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> enemies;

  void OnTriggerEnter(Collider& other) override;

  bool fired() const { return fired_; }

 private:
  bool fired_ = false;
};

// The wave spawner. Its templates are creature objects (usually inactive) that the waves copy;
// a wave copies each one at its place and rotation and wakes the copy. Switched on, it sends a wave every
// `spawnInterval` seconds (the timer must pass the interval). The very first ActivateSpawn, on or off, sends a wave at
// once; every later one only restarts the interval.
class TestEnemySpawner : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> enemies;  // the templates of one wave
  float spawnInterval = 60;               // setting: seconds between waves (scene data sets it)
  bool active = false;
  float timer = 0;  // seconds since the last wave or switch
  bool isFirstTime = true;

  // Runs after every wave with the number of creatures it made.
  Callbacks<int> onWave;

  void ActivateSpawn(bool act);
  void SpawnWave();
  void Update() override;

  int wavesSpawned() const { return wavesSpawned_; }
  // The copies the latest wave made (absent once removed), for whoever follows a wave's fate.
  const std::vector<Ref<SceneObject>>& lastWave() const { return lastWave_; }

 private:
  int wavesSpawned_ = 0;
  std::vector<Ref<SceneObject>> lastWave_;
};

// Links a wave spawner to the home: the first finished building of the home (built by the
// player, or already in the stored home at load) switches the spawner on, and every wave is
// announced on the notice line as `announcement` followed by the wave's size.
class HomeWaves : public Behaviour {
 public:
  Ref<TestEnemySpawner> spawner;
  Ref<HomeConstructor> home;  // the home constructor's instance when not set
  std::string announcement = "A wave of creatures is coming: ";

  void Start() override;
  void OnDestroy() override;

  bool switchedOn() const { return switchedOn_; }

 private:
  void BuildingFinished();
  void Announce(int creatures);

  bool switchedOn_ = false;
};

}  // namespace regolith
