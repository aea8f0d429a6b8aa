#include "content/creature_models.h"

#include "core/navigation/nav_agent.h"
#include "core/scene/scene.h"
#include "creatures/creature_kinds.h"
#include "player/creature_stats.h"

namespace regolith {

namespace {

// Until the creatures have their models: a sensor and stats on a navigation agent.
void BuildStandIn(SceneObject& root) {
  root.SetTag(kEnemyTag);
  root.AddComponent<EnemyStats>();
  root.AddComponent<EnemySample>()->radius = 6;
  root.AddComponent<NavAgent>();
  root.AddComponent<LootInventory>()->SetEnabled(false);
}

}  // namespace

TemplateId CreatureTemplate(std::string_view kind) {
  (void)kind;
  static const TemplateId id = TemplateRegistry::Register({"creature", BuildStandIn});
  return id;
}

}  // namespace regolith
