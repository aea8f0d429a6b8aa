#pragma once
// InputSystem: the scene's input service. Backends push raw events (Push) at any time; in the
// Input phase the system applies them, in order, and computes this frame's edges (keys and
// buttons gone down or up, pointer movement, wheel). It owns the queue and the InputState that
// the Input facade reads.
//
// Apply is safe to call more than once per frame: the first call of a frame starts it (forgets
// the last frame's edges and lets an InputScriptPlayer feed the frame's script events), every
// call applies what is queued. The interface EventSystem calls it too, so the order in which
// the Input-phase systems were added does not matter.
#include <cstdint>
#include <vector>

#include "core/input/input_event.h"
#include "core/input/input_state.h"
#include "core/scene/scene.h"

namespace regolith {

class InputSystem : public System {
 public:
  void Push(const InputEvent& e) { queue_.push_back(e); }
  void Apply(Scene& scene);

  const InputState& state() const { return state_; }
  // Drops what is queued and releases everything (a new run).
  void Reset();

  // The InputSystem of the active scene, or nullptr.
  static InputSystem* Active();

  void Step(Scene& scene, FramePhase phase) override;

 private:
  InputState state_;
  std::vector<InputEvent> queue_;
  int64_t frame_ = -1;
};

}  // namespace regolith
