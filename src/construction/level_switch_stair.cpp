#include "construction/level_switch_stair.h"

#include "construction/home_constructor.h"
#include "core/log/log.h"
#include "core/physics/collider.h"

namespace regolith {

void LevelSwitchStair::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  const Vec3 position = other.transform().position();
  Log::Info("ff " + ToString(position));
  // The home whose stair this is; a trigger standing alone asks the scene's home.
  HomeConstructor* home = GetComponentInParent<HomeConstructor>();
  if (!home) home = HomeConstructor::instance.get();
  if (home) home->ChangeLevelByPlayerPosition(position);
}

}  // namespace regolith
