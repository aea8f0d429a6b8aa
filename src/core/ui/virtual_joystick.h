#pragma once
// VirtualJoystick: the on-screen stick. Its object is the background (it needs a graphic to be
// hit); `handle` is the knob widget, a child anchored at the background's centre. While the
// pointer holds the stick, Direction() is the pointer's offset from the centre divided by the
// radius (half the background's smaller side times `handleRange`), shortened to length 1, so
// both components lie in -1..1: x to the right, y up (forward). It is zero once released.
//
// A "joystick" input event (an input script, a keyboard mapping) drives the first joystick of
// the scene while the pointer does not hold it.
#include <cstdint>

#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/event_handlers.h"

namespace regolith {

class RectTransform;

class VirtualJoystick : public Behaviour,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public InitializePotentialDragHandler,
                        public DragHandler {
 public:
  Ref<RectTransform> handle;
  float handleRange = 1;

  Vec2 Direction() const;
  bool held() const { return held_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void Update() override;  // puts the knob where the direction points
  void OnDisable() override;

 private:
  void Follow(Vec2 pointer);
  bool IsFirstInScene() const;
  float RadiusInUnits() const;

  bool held_ = false;
  Vec2 pointerDirection_;
  Vec2 shown_;
  mutable int64_t firstCheckedFrame_ = -1;
  mutable bool first_ = false;
};

}  // namespace regolith
