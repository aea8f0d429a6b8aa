#include "core/input/input_system.h"

#include "core/input/input_script_player.h"
#include "core/scene/time.h"

namespace regolith {

InputSystem* InputSystem::Active() {
  Scene* scene = Scene::active();
  return scene ? scene->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Apply(Scene& scene) {
  if (frame_ != Time::frameCount()) {
    frame_ = Time::frameCount();
    state_.BeginFrame();
    if (auto* player = scene.GetSystem<InputScriptPlayer>()) player->Feed(*this);
  }
  for (const InputEvent& e : queue_) state_.Apply(e);
  queue_.clear();
}

void InputSystem::Reset() {
  queue_.clear();
  state_.Reset();
}

void InputSystem::Step(Scene& scene, FramePhase phase) {
  if (phase == FramePhase::Input) Apply(scene);
}

}  // namespace regolith
