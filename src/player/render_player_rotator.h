#pragma once
// RenderPlayerRotator: the turntable under the inventory's player preview. Every frame it adds
// `speed` degrees to `currentRotation` and turns its object to that many degrees about the
// vertical axis, so the preview model spins in place. The step is per frame, not per second:
// the spin follows the frame rate, as the preview always has.
#include "core/scene/behaviour.h"

namespace regolith {

class RenderPlayerRotator : public Behaviour {
 public:
  float speed = 0;            // degrees added per frame (scene setting)
  float currentRotation = 0;  // degrees about the vertical axis

  void Update() override;
};

}  // namespace regolith
