#include "content/spawner_placement.h"

#include "content/creature_models.h"
#include "core/physics/box_collider.h"
#include "core/scene/layers.h"
#include "creatures/creature_kinds.h"
#include "creatures/spawners.h"

namespace regolith {

namespace {

namespace kinds = creature_kinds;

// A creature of `place`, asleep (inactive) until something wakes or copies it, facing `toward`.
SceneObject* PlaceSleepingCreature(Scene& scene, const CreaturePlace& place, const Vec3& toward,
                                   SceneObject* parent = nullptr) {
  Vec3 facing = toward - place.position;
  facing.y = 0;
  const Quat rotation = facing.sqrMagnitude() > 1e-6f ? Quat::LookRotation(facing) : Quat::identity();
  SceneObject* creature = scene.Instantiate(CreatureTemplate(place.kind), place.position, rotation, parent);
  if (creature) creature->SetActive(false);
  return creature;
}

void BuildGroup(Scene& scene, SceneObject& holder, const CreatureGroupPlace& group) {
  std::vector<Ref<SceneObject>> creatures;
  for (const CreaturePlace& place : group.creatures)
    if (SceneObject* c = PlaceSleepingCreature(scene, place, group.wakePoint)) creatures.push_back(c);
  SceneObject* trigger = scene.CreateObject(group.name, &holder);
  trigger->SetPosition(group.wakePoint);
  if (group.volumeSize.sqrMagnitude() > 0) {
    // Taps and picking rays pass through the volume; only bodies that walk into it count.
    trigger->layer = kIgnoreRaycastLayer;
    trigger->AddComponent<BoxCollider>(group.volumeSize)->SetIsTrigger(true);
    trigger->AddComponent<EnemiesSpawnerDemo>()->enemies = std::move(creatures);
  } else {
    trigger->AddComponent<SpawnTrigger>()->enemies = std::move(creatures);
  }
}

}  // namespace

const SpawnerLayout& GameSpawnerLayout() {
  // The groups wait a little beyond what wakes them, clear of the home's plot (x -2..16,
  // z -26..-8), the things lying around and the terrain's rocks. The waves start at the western
  // edge of the flat ground (it ends at x -60), level with the home: the play camera looks that
  // way, so a wave comes into view from the top of the screen as it crosses the plain.
  static const SpawnerLayout layout = {
      .groups =
          {
              {"SwordTrigger",
               Vec3(-7.5f, 0, -3),
               Vec3(),
               {{kinds::kWalker, Vec3(-15, 0, 3)}, {kinds::kWalker, Vec3(-5, 0, 8)}}},
              {"DiggerSiteTrigger",
               Vec3(10, 0, 14),
               Vec3(),
               {{kinds::kRoller, Vec3(19, 0, 23)}, {kinds::kSerpent, Vec3(1, 0, 25)}}},
              {"WeaponsCrateVolume",
               Vec3(24, 2, -37),
               Vec3(12, 4, 12),
               {{kinds::kSpider, Vec3(35, 0, -46)}, {kinds::kWalker, Vec3(39, 0, -39)}}},
          },
      .wave = {{kinds::kWalker, Vec3(-56, 0, -30)},
               {kinds::kSpider, Vec3(-57, 0, -17)},
               {kinds::kRoller, Vec3(-56, 0, -4)}},
      .waveFacing = Vec3(6.75f, 0, -17.25f),
      .waveInterval = 60,
  };
  return layout;
}

SceneObject* BuildSpawners(Scene& scene, const SpawnerLayout& layout) {
  SceneObject* holder = scene.CreateObject("Spawners");
  for (const CreatureGroupPlace& group : layout.groups) BuildGroup(scene, *holder, group);

  SceneObject* waveObject = scene.CreateObject("WaveSpawner", holder);
  auto* spawner = waveObject->AddComponent<TestEnemySpawner>();
  spawner->spawnInterval = layout.waveInterval;
  for (const CreaturePlace& place : layout.wave)
    if (SceneObject* t = PlaceSleepingCreature(scene, place, layout.waveFacing, waveObject))
      spawner->enemies.push_back(t);
  waveObject->AddComponent<HomeWaves>()->spawner = spawner;
  return holder;
}

}  // namespace regolith
