#pragma once
// LevelSwitchStair: on a stair's trigger volume (the object needs a trigger collider). When the
// player leaves the volume, the home shows the level the player now stands on.
#include "core/scene/scene.h"

namespace regolith {

class LevelSwitchStair : public Behaviour {
 public:
  void OnTriggerExit(Collider& other) override;
};

}  // namespace regolith
