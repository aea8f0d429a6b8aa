/*
 * Applies queued events once per step and derives the game's view from the result. A release only
 * marks the hold as Releasing; the next Step ends it and adds the missed key releases.
 */
#include "core/input/input_system.h"

namespace regolith {

InputSystem* InputSystem::Active() {
  Scene* scene = Scene::active();
  return scene ? scene->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Reset() {
  queue_.clear();
  state_.Reset();
  game_.Reset();
  hold_ = Hold::None;
}

void InputSystem::HoldGameInput() {
  // Only the first hold takes the snapshot; a repeated one would save the quiet view and lose
  // which keys were held.
  if (hold_ == Hold::None) seenBeforeHold_ = game_;
  hold_ = Hold::Held;  // a release asked for earlier in this frame is taken back
  game_ = state_.Quiet();
}

void InputSystem::ReleaseGameInput() {
  if (hold_ == Hold::Held) hold_ = Hold::Releasing;
}

void InputSystem::Step(Scene& /*scene*/) {
  state_.BeginFrame();
  for (const InputEvent& e : queue_) state_.Apply(e);
  queue_.clear();
  switch (hold_) {
    case Hold::None: game_ = state_; return;
    case Hold::Held: game_ = state_.Quiet(); return;
    case Hold::Releasing:
      hold_ = Hold::None;
      game_ = state_;
      game_.AddReleasesSince(seenBeforeHold_);
      seenBeforeHold_.Reset();
      return;
  }
}

}  // namespace regolith
