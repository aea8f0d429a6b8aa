/*
 * Reads the scene's spawners into one ordered JSON object without changing them, sharing one
 * helper between both trigger kinds.
 */
#include "creatures/spawners_dump.h"

#include "creatures/spawners.h"

namespace regolith {

namespace {

nlohmann::ordered_json ArmedTrigger(const Behaviour& trigger, const char* kind) {
  const Vec3 p = trigger.transform().position();
  // The braces become an object because each element is a pair led by a string; three bare numbers
  // become an array.
  return {{"name", trigger.gameObject().name}, {"kind", kind}, {"position", {p.x, p.y, p.z}}};
}

}  // namespace

nlohmann::ordered_json DumpSpawners(const Scene& scene) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (const auto* spawner = scene.FindObjectOfType<TestEnemySpawner>())
    out["wave"] = {{"active", spawner->active},
                   {"interval", spawner->spawnInterval},
                   {"timer", spawner->timer},
                   {"wavesSpawned", spawner->wavesSpawned()}};
  else
    out["wave"] = nullptr;
  // Starting from an explicit array makes a scene with no armed triggers give [] rather than null.
  nlohmann::ordered_json armed = nlohmann::ordered_json::array();
  for (const SpawnTrigger* t : scene.FindObjectsOfType<SpawnTrigger>())
    if (!t->fired()) armed.push_back(ArmedTrigger(*t, "proximity"));
  // Volume triggers follow all the proximity ones, whatever their scene order.
  for (const EnemiesSpawnerDemo* t : scene.FindObjectsOfType<EnemiesSpawnerDemo>())
    if (!t->fired()) armed.push_back(ArmedTrigger(*t, "volume"));
  out["armedTriggers"] = std::move(armed);
  return out;
}

}  // namespace regolith
