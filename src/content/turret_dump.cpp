/*
 * Gathers the scene's turrets into one flat JSON array, with a separate search for each of three
 * turret classes and one shared helper that shapes their entries, so entries come out grouped by
 * class.
 */
#include "content/turret_dump.h"

#include "creatures/showcase_turrets.h"
#include "creatures/turret.h"

namespace regolith {

namespace {

// The caller works out `engaged`, since each class holds it differently; an empty target becomes
// null, so the key stays present.
nlohmann::ordered_json Entry(const Behaviour& turret, const Ref<SceneObject>& target, int shots, bool engaged) {
  const Vec3 p = turret.transform().position();
  return {{"name", turret.gameObject().name},
          {"position", {p.x, p.y, p.z}},
          {"target", target ? nlohmann::ordered_json(target->name) : nlohmann::ordered_json()},
          {"shots", shots},
          {"engaged", engaged}};
}

}  // namespace

nlohmann::ordered_json DumpTurrets(const Scene& scene) {
  // Starting from an explicit array makes a scene without turrets give [] rather than null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // A defence is engaged while creatures are in its range; a showcase turret once its key started it.
  for (const Turret* t : scene.FindObjectsOfType<Turret>())
    list.push_back(Entry(*t, t->currentEnemy, t->shotsFired, t->engaged()));
  // `trash` counts in reverse: false is written as engaged true.
  for (const TurretController* t : scene.FindObjectsOfType<TurretController>())
    list.push_back(Entry(*t, t->target, t->shotsFired, !t->trash));
  for (const TurretController2* t : scene.FindObjectsOfType<TurretController2>())
    list.push_back(Entry(*t, t->target, t->shotsFired, t->act));
  return list;
}

}  // namespace regolith
