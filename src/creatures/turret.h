#pragma once
// Turret: a defence that shoots the nearest living creature within its reach. It sits on the
// turret's object (a turret standing in the scene, or one the home construction built) and acts
// every frame on its own; nothing calls it.
//
// Each frame it refreshes its list of creatures in range (living ones nearer than `radius`, in
// the order they came in), keeps its attack step in `alarm` while that list is not empty, and
// runs it: the nearest creature (ties go to the one that came in first) is aimed at by turning
// `muzzle` at `rotationSpeed`, and once the muzzle points at it within one degree a shot leaves
// whenever more than `fireDelay` has gathered (the excess is dropped, so at most one shot a
// frame). A shot always hits: it plays `clip`, puts an `effect` under `muzzleTransform` and
// deals `damage` to the creature's EnemyStats (a worm's stats are aimed at but take nothing).
//
// The creatures come from the scene's CreatureRoster. The turret copies it into `enemies` when
// the roster's revision has changed since the last copy, so creatures that wake, spawn or are
// copied after the turret was made are seen, and a frame with no change scans only its own list.
#include <cstdint>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class AudioSource;
class CharacterStats;
class EnemyStats;

class Turret : public Behaviour {
 public:
  using Alarm = CallbackList;

  static constexpr float fireDelay = 0.05f;  // seconds of aim a shot needs
  static constexpr float damage = 1;         // per shot

  // Settings (scene data).
  float radius = 7;                  // reach, from the turret object's position
  Ref<SceneObject> muzzle;           // the part turned to aim (the gun head)
  float rotationSpeed = 120;         // degrees per second
  Ref<SceneObject> muzzleTransform;  // where shot effects appear; may be absent
  AudioClipPtr clip;                 // the shot's sound; may be absent
  TemplateId effect;                 // the muzzle effect

  // State.
  Alarm alarm;                                   // the attack step while creatures are in range
  std::vector<Ref<SceneObject>> enemies;         // the roster's creatures, as last copied
  std::vector<Ref<SceneObject>> enemiesInRange;  // in the order they came in
  Ref<AudioSource> audio;                        // taken on the first frame
  Ref<SceneObject> currentEnemy;                 // the creature aimed at
  Ref<EnemyStats> stats;                         // its stats (absent for a worm)
  float timer = 0;                               // seconds of aim gathered toward the next shot
  int shotsFired = 0;                            // since the turret was made

  bool engaged() const { return !alarm.empty(); }

  void Start() override;
  void Update() override;

  // The steps of a frame, in the order Update runs them.
  void UpdateInRangeList();
  void SetAlarm();
  void Attack();
  void FindNearestEnemy();
  bool RotateToEnemy();
  void FireTimer();
  void Fire();

 private:
  // Copies the roster into `enemies` when its revision moved since the last copy.
  void RefreshEnemies();
  void Enter(size_t enemy);
  void Leave(size_t enemy);

  std::vector<Ref<CharacterStats>> enemyStats_;  // beside `enemies`, index for index
  std::vector<uint8_t> listed_;                  // beside `enemies`: whether it is in range
  std::vector<Ref<EnemyStats>> inRangeStats_;    // beside `enemiesInRange`
  uint64_t rosterRevision_ = 0;
  bool rosterCopied_ = false;
};

}  // namespace regolith
