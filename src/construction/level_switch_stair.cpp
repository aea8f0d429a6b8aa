#include "construction/level_switch_stair.h"

#include "construction/home_constructor.h"
#include "core/log/log.h"
#include "core/physics/collider.h"

namespace regolith {

void LevelSwitchStair::OnTriggerExit(Collider& other) {
  if (other.gameObject().tag != "Player") return;
  const Vec3 position = other.transform().position();
  Log::Info("ff " + ToString(position));
  if (HomeConstructor::instance) HomeConstructor::instance->ChangeLevelByPlayerPosition(position);
}

}  // namespace regolith
