/*
 * Turns pointer positions into a stick direction and moves the knob to match. The pointer handlers
 * store the direction, and Update shows whatever Direction returns, so input from the input system
 * moves the knob by the same path.
 */
#include "core/ui/virtual_joystick.h"

#include "core/input/input_system.h"
#include "core/math/mathf.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/ui/rect_transform.h"

namespace regolith {

Vec2 VirtualJoystick::Direction() const {
  if (held_) return pointerDirection_;
  if (const auto* input = scene().GetSystem<InputSystem>())
    if (const auto& o = input->gameState().joystickOverride(); o && IsFirstInScene()) return *o;
  return Vec2::zero();
}

bool VirtualJoystick::IsFirstInScene() const {
  // Searches the scene at most once a frame, however often Direction is called.
  if (firstCheckedFrame_ != Time::frameCount()) {
    firstCheckedFrame_ = Time::frameCount();
    first_ = scene().FindObjectOfType<VirtualJoystick>() == this;
  }
  return first_;
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
  held_ = true;
  Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
  if (held_) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData& /*e*/) {
  held_ = false;
  pointerDirection_ = Vec2::zero();
}

// Drops the hold, so a stick disabled while pressed does not go on reporting its last direction.
void VirtualJoystick::OnDisable() {
  held_ = false;
  pointerDirection_ = Vec2::zero();
}

void VirtualJoystick::Follow(Vec2 pointer) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  const float radius = Mathf::Min(r.size.x, r.size.y) * 0.5f * handleRange;
  if (radius <= 0) return;
  // With a radius of 50, a pointer 30 right and 40 up gives (0.6, 0.8); one 100 to the right gives
  // (2, 0), shortened to (1, 0).
  Vec2 d = (pointer - r.center()) / radius;
  if (d.sqrMagnitude() > 1) d = d.normalized();
  pointerDirection_ = d;
}

// Follow measures in screen pixels, but the knob's anchored position is in canvas units, hence a
// second radius.
float VirtualJoystick::RadiusInUnits() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  const Vec2 s = rt->size();
  return Mathf::Min(s.x, s.y) * 0.5f * handleRange;
}

void VirtualJoystick::Update() {
  RectTransform* knob = handle.get();
  if (!knob) return;
  const Vec2 d = Direction();
  // Avoids laying out the knob's chain while the direction stays the same.
  if (d.x == shown_.x && d.y == shown_.y) return;
  shown_ = d;
  knob->SetAnchoredPosition(d * RadiusInUnits());
}

}  // namespace regolith
