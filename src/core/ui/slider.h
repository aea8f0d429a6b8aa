#pragma once
// Slider: a value in 0..1 chosen along a horizontal track. Pressing the track sets the value at
// the pointer, dragging moves it (from the first movement, no threshold); onValueChanged runs
// with the new value whenever it changes, whether set by the pointer or by SetValue. The track
// is the handle's parent rectangle when there is a handle, else the slider's own. The optional
// fill widget is stretched from the left to the value, the handle is anchored at the value.
#include "core/scene/behaviour.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/ui/event_handlers.h"

namespace regolith {

class RectTransform;

class Slider : public Behaviour, public PointerDownHandler, public InitializePotentialDragHandler, public DragHandler {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Callbacks<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  bool IsInteractable() const;

  void Awake() override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;

 private:
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace regolith
