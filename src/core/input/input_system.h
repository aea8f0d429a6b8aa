#pragma once
// InputSystem: the scene's input service. Backends push raw events (Push) at any time, an
// input script pushes its own in the step before (FramePhase::InputScript); in its own step the
// system forgets the last frame's edges and applies what is queued, in order, computing this
// frame's edges (keys and buttons gone down or up, pointer movement, wheel). It owns the queue,
// the InputState of the devices and the game's view of it, which the Input facade reads.
//
// Holding the game's input: while a menu over the game owns input (the pause menu), the game's
// view is quiet: no key or button held, pressed or released, no axis, no wheel, no stick
// override; the pointer still shows where it is. The interface reads the devices themselves
// (`state()`: the event system's taps, a menu's own keys through Input::GetMenuKeyDown), so the
// menu works while nothing in the game answers, and no list of keys has to be kept. A hold
// takes effect at once (what runs later in the frame reads nothing); a release from the next
// frame, whose view is the devices as they are: a key pressed during the hold and still held
// reads as held, but its press is not seen, and one the game saw held that went up meanwhile
// reads as gone up then.
#include <vector>

#include "core/input/input_event.h"
#include "core/input/input_state.h"
#include "core/scene/scene.h"

namespace regolith {

class InputSystem : public System {
 public:
  void Push(const InputEvent& e) { queue_.push_back(e); }

  // The devices as they are this frame (the interface reads these).
  const InputState& state() const { return state_; }
  // What the game reads: the devices, or quiet while held.
  const InputState& gameState() const { return game_; }
  // Drops what is queued, releases everything and ends a hold (a new run).
  void Reset();

  void HoldGameInput();
  void ReleaseGameInput();
  bool gameInputHeld() const { return hold_ != Hold::None; }

  // The InputSystem of the active scene, or nullptr.
  static InputSystem* Active();

  static constexpr FramePhase kPhase = FramePhase::Input;
  void Step(Scene& scene) override;

 private:
  enum class Hold { None, Held, Releasing };

  InputState state_;
  InputState game_;
  InputState seenBeforeHold_;  // the game's view when the hold began
  Hold hold_ = Hold::None;
  std::vector<InputEvent> queue_;
};

}  // namespace regolith
