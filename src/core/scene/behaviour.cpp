/*
 * Passes switching and routine calls on to the scene, and runs message handlers from the
 * behaviour's own list.
 */
#include "core/scene/behaviour.h"

#include "core/scene/scene.h"

namespace regolith {

Scene& Behaviour::scene() const { return object_->scene(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().StructureChanged();
  // Before Awake only the flag changes, and Wake reads it later. Switching off leaves routines
  // running; deactivating the object is what stops them.
  if (!awoken_ || removed_ || !object_->activeInHierarchy()) return;
  if (enabled)
    scene().Enable(this);
  else
    OnDisable();
}

RoutineId Behaviour::StartRoutine(RoutineFn step) { return scene().AddRoutine(*this, std::move(step), 0, true); }

RoutineId Behaviour::Invoke(float seconds, std::function<void()> fn) {
  return scene().AddRoutine(
      *this,
      [fn = std::move(fn)]() {
        fn();
        return Wait::Done();
      },
      seconds, false);
}

void Behaviour::StopRoutine(RoutineId id) { scene().StopRoutine(id); }

void Behaviour::StopAllRoutines() { scene().StopRoutinesOf(*this); }

bool Behaviour::ReceiveMessage(std::string_view name, const MessageValue& value) {
  bool handled = false;
  // The size is read on each turn, so a handler registered under this name during the call runs
  // too.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].name != name) continue;
    auto fn = handlers_[i].fn;  // a handler may register more handlers
    fn(value);
    handled = true;
  }
  return handled;
}

}  // namespace regolith
