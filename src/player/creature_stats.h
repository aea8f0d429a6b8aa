#pragma once
// Creature stats and range sensors. Every hostile creature carries an EnemyStats (a worm an
// EnemyStatsWorm): the common damage step of CharacterStats, then the creature's own reaction to
// the hit (its chase wakes, a worm flinches) and, once, its death: "Die" on its animation, its
// body becomes a loot container and the player picks a new target. Beside the stats sits a range
// sensor (EnemySample, EnemySampleWorm) that enters the creature into the player's list of
// creatures in range and wakes its chase. Enemy, EnemyController and EnemyContr are simpler
// creature brains that fight through the stats directly.
//
// The creatures' own behaviours (chase, worm controller) live above this module; the stats reach
// them through the two small bases below, found on the creature's object.
#include <cstdint>
#include <string>
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "player/character_stats.h"
#include "player/interactable.h"

namespace regolith {

class CharacterCombat;
class NavAgent;

// A creature's chase (ground creatures and serpents): what the sensor and the first hit wake.
class CreatureChase : public Behaviour {
 public:
  virtual void StartFollow() = 0;
};

// A worm's controller: its reaction to every hit and to its death.
class WormReactions : public Behaviour {
 public:
  virtual void Damage() = 0;
  virtual void Die() = 0;
};

// The tag every creature object carries; defences aim at objects with this tag.
inline constexpr const char* kEnemyTag = "Enemy";

// The creatures of the loaded scene that defences can aim at: the stats of every object tagged
// "Enemy" while it is active, in the order they became active. Scene state: stats join when they
// are enabled on an active object and leave when disabled or removed, so a creature woken by a
// spawner or copied by a wave joins as it appears. `revision` grows with every change, so a
// turret rebuilds its own list only when the roster changed.
struct CreatureRoster {
  std::vector<Ref<CharacterStats>> creatures;
  uint64_t revision = 0;

  static CreatureRoster& Of(Scene& scene) { return scene.State<CreatureRoster>(); }
  void Join(CharacterStats* stats);   // once; a second join is ignored
  void Leave(CharacterStats* stats);  // when listed
};

// The stats of ground creatures, serpents and spiders.
class EnemyStats : public CharacterStats {
 public:
  CallbackList onHit;  // after every hit that leaves the creature alive; cleared on death

  void OnEnable() override;   // joins the roster when tagged "Enemy"
  void OnDisable() override;  // leaves it
  void TakeDamage(float damage) override;
  void Die() override;
  void MakeLoot();  // enables the creature's LootInventory, if it has one
};

// The stats of worms: as EnemyStats, and every hit and the death reach the worm's controller.
class EnemyStatsWorm : public CharacterStats {
 public:
  CallbackList onHit;

  void OnEnable() override;
  void OnDisable() override;
  void TakeDamage(float damage) override;
  void Die() override;
  void MakeLoot();
};

// The range sensor of ground creatures and serpents. Its `stats` (Interactable) is the creature's
// EnemyStats, taken on the first frame; the canvas's creature bar listens on `onEnemyHPChange`.
class EnemySample : public Interactable {
 public:
  // "Small" and "Big" raise where the player's bullets aim (1.4 and 3 units above the origin).
  std::string enemyName = "Enemy1";

  void Start() override;
  void inRange() override;
};

// The range sensor of worms. `statsW` is scene data.
class EnemySampleWorm : public Interactable {
 public:
  std::string enemyName = "Enemy1";
  Ref<EnemyStatsWorm> statsW;

  void Start() override;
  void inRange() override;
};

// A creature the player attacks by using it: its use runs the player's CharacterCombat on it.
class Enemy : public Interactable {
 public:
  Ref<PlayerManager> playerManager;
  std::string enemyName = "Enemy1";

  void Start() override;
  void Interact() override;
};

// An animation-driven creature whose blow (its attack clip's "Hit" event) deals a fixed 10.
class EnemyController : public Behaviour {
 public:
  Ref<NavAgent> agent;
  Ref<SceneObject> player;

  void Start() override;
  void Hit();
};

// A chaser that walks to the player within `lookRadius` and attacks through CharacterCombat.
class EnemyContr : public Behaviour {
 public:
  Ref<SceneObject> target;
  Ref<NavAgent> agent;
  Ref<Enemy> me;
  Ref<CharacterCombat> combat;
  float lookRadius = 10;

  void Start() override;
  void Update() override;
};

}  // namespace regolith
