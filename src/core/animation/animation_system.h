#pragma once
// AnimationSystem: the scene service that runs every AnimController. It owns the list of
// enabled controllers on active objects (they register themselves when enabled) and, in the
// Animation phase of each frame, evaluates each of them once with the frame time: states
// advance, clip events fire, root motion goes to the object's handler or its transform, and
// the pose is written onto the child objects (see AnimController).
#include <cstddef>
#include <vector>

#include "core/scene/scene.h"

namespace regolith {

class AnimController;

class AnimationSystem : public System {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;
  void Step(Scene& scene) override;

  void Register(AnimController* controller);
  void Unregister(AnimController* controller);
  size_t controllerCount() const { return controllers_.size() - holes_; }

 private:
  std::vector<AnimController*> controllers_;  // null: unregistered during a step, closed after it
  size_t holes_ = 0;
  bool stepping_ = false;
};

}  // namespace regolith
