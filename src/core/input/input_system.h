#pragma once
// InputSystem: the scene's input service. Backends push raw events (Push) at any time, an
// input script pushes its own in the step before (FramePhase::InputScript); in its own step the
// system forgets the last frame's edges and applies what is queued, in order, computing this
// frame's edges (keys and buttons gone down or up, pointer movement, wheel). It owns the queue
// and the InputState that the Input facade reads.
#include <vector>

#include "core/input/input_event.h"
#include "core/input/input_state.h"
#include "core/scene/scene.h"

namespace regolith {

class InputSystem : public System {
 public:
  void Push(const InputEvent& e) { queue_.push_back(e); }

  const InputState& state() const { return state_; }
  // Drops what is queued and releases everything (a new run).
  void Reset();

  // The InputSystem of the active scene, or nullptr.
  static InputSystem* Active();

  static constexpr FramePhase kPhase = FramePhase::Input;
  void Step(Scene& scene) override;

 private:
  InputState state_;
  std::vector<InputEvent> queue_;
};

}  // namespace regolith
