#include "core/input/input_system.h"

namespace regolith {

InputSystem* InputSystem::Active() {
  Scene* scene = Scene::active();
  return scene ? scene->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Reset() {
  queue_.clear();
  state_.Reset();
}

void InputSystem::Step(Scene& /*scene*/) {
  state_.BeginFrame();
  for (const InputEvent& e : queue_) state_.Apply(e);
  queue_.clear();
}

}  // namespace regolith
