#pragma once
// Where the game scene's creatures wait and where the waves come from: two groups that wake when
// the player comes near (the sword by the home, the digger's site), one that wakes when the
// player steps into the weapons crate's surroundings, and the wave spawner, whose templates
// stand at the western edge of the flat ground, so a wave walks across the plain to the home.
// The home's first finished building switches the waves on; the notice line announces each.
#include <string_view>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/scene.h"

namespace regolith {

// One creature waiting in the scene: its kind (`creatures/creature_kinds.h`) and place.
struct CreaturePlace {
  std::string_view kind;
  Vec3 position;
};

// A group of sleeping creatures and what wakes it: the point a proximity trigger watches, or
// the centre and size of a trigger volume.
struct CreatureGroupPlace {
  const char* name;
  Vec3 wakePoint;
  Vec3 volumeSize;  // zero: a proximity trigger (SpawnTrigger); else a trigger volume
  std::vector<CreaturePlace> creatures;
};

struct SpawnerLayout {
  std::vector<CreatureGroupPlace> groups;
  std::vector<CreaturePlace> wave;  // the wave spawner's templates
  Vec3 waveFacing;                  // what the waves' creatures face as they appear (the home)
  float waveInterval = 60;          // seconds between waves once they are on
};

// The game scene's groups and waves.
const SpawnerLayout& GameSpawnerLayout();

// Builds "Spawners": the groups' creatures (inactive roots, facing what wakes them), their
// triggers, and "WaveSpawner" with its inactive templates and the link to the home and the
// notice line.
SceneObject* BuildSpawners(Scene& scene, const SpawnerLayout& layout = GameSpawnerLayout());

}  // namespace regolith
