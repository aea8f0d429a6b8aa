#pragma once
// The spawners in the state dump: the wave spawner (switched on, waves sent, its timer and
// interval) and the triggers still armed (a fired trigger has removed itself).
#include <nlohmann/json.hpp>

#include "core/scene/scene.h"

namespace regolith {

// {"wave": {...} or null when the scene has no wave spawner, "armedTriggers": [{name, kind,
// position}]}, kind "proximity" (SpawnTrigger) or "volume" (EnemiesSpawnerDemo).
nlohmann::ordered_json DumpSpawners(const Scene& scene);

}  // namespace regolith
