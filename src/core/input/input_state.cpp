/*
 * Folds input events into per-frame state: BeginFrame clears the edges, then Apply takes the
 * events in order and leaves pointer events to ApplyPointer, which decides who owns the primary
 * pointer. Quiet and AddReleasesSince derive what the game sees during and just after a hold.
 */
#include "core/input/input_state.h"

#include <algorithm>

#include "core/math/mathf.h"

namespace regolith {

void InputState::BeginFrame() {
  down_.reset();
  up_.reset();
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  delta_ = Vec2::zero();
  wheel_ = 0;
}

bool InputState::anyKeyDown() const {
  return down_.any() || std::any_of(buttonDown_.begin(), buttonDown_.end(), [](bool b) { return b; });
}

InputState InputState::Quiet() const {
  InputState quiet;
  quiet.position_ = position_;
  quiet.primaryId_ = primaryId_;
  return quiet;
}

void InputState::AddReleasesSince(const InputState& before) {
  // A key held before and not now gains an up edge; one still held, or pressed and let go only in
  // between, gains none. The |= keeps this frame's own edges.
  up_ |= before.held_ & ~held_;
  for (size_t b = 0; b < buttonHeld_.size(); ++b)
    if (before.buttonHeld_[b] && !buttonHeld_[b]) buttonUp_[b] = true;
}

void InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      if (held_[Index(e.key)]) return;  // key repeat: no new edge
      held_[Index(e.key)] = true;
      down_[Index(e.key)] = true;
      return;
    case InputEvent::Type::KeyUp:
      // Releasing a key that is not held makes no edge. A press and release in one frame leave
      // both edges set, so a quick tap still shows.
      if (!held_[Index(e.key)]) return;
      held_[Index(e.key)] = false;
      up_[Index(e.key)] = true;
      return;
    case InputEvent::Type::Wheel: wheel_ += e.wheel; return;
    case InputEvent::Type::Joystick:
      if (e.joystick.x == 0 && e.joystick.y == 0)
        joystick_.reset();
      else
        joystick_ = Vec2(Mathf::Clamp(e.joystick.x, -1.0f, 1.0f), Mathf::Clamp(e.joystick.y, -1.0f, 1.0f));
      return;
    case InputEvent::Type::PointerDown:
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerMove: ApplyPointer(e); return;
  }
}

void InputState::ApplyPointer(const InputEvent& e) {
  if (e.type == InputEvent::Type::PointerMove) {
    // primaryId_ outlives the release, so the last primary pointer's moves still count while
    // nothing is held.
    if (e.pointerId != primaryId_) return;
    delta_ += e.position - position_;
    position_ = e.position;
    return;
  }
  const bool down = e.type == InputEvent::Type::PointerDown;
  // Touches are updated before the returns below, so fingers that never become primary are counted
  // too.
  if (e.touch) {
    auto it = std::find(touches_.begin(), touches_.end(), e.pointerId);
    if (down && it == touches_.end()) touches_.push_back(e.pointerId);
    if (!down && it != touches_.end()) touches_.erase(it);
  }
  if (!Valid(e.button)) return;
  const auto b = static_cast<size_t>(e.button);
  if (e.button != 0) {  // right or middle mouse button: no claim on the primary pointer
    if (buttonHeld_[b] == down) return;
    buttonHeld_[b] = down;
    (down ? buttonDown_ : buttonUp_)[b] = true;
    if (e.pointerId == primaryId_) position_ = e.position;
    return;
  }
  if (down) {
    if (buttonHeld_[0]) return;  // held already, by this pointer or by another finger
    primaryId_ = e.pointerId;
  } else if (!buttonHeld_[0] || e.pointerId != primaryId_) {
    return;  // a finger that is not the primary pointer lifted
  }
  buttonHeld_[0] = down;
  (down ? buttonDown_ : buttonUp_)[0] = true;
  // Position jumps here without adding to delta_, so a finger landing elsewhere does not read as
  // movement.
  position_ = e.position;
}

}  // namespace regolith
