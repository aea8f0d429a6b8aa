#pragma once
// Toggle: an on/off switch widget, a Button that flips (so scripts press it like any button).
// A tap on it (a click: pressed and released over it, while interactable) flips it and runs
// onValueChanged with the new state; SetIsOn does the same from code, and
// SetIsOnWithoutNotify only shows a state. It shows the state by sliding `knob` to the right
// end of its track when on (the left end when off) and colouring `track` (onColor, offColor).
// It needs a graphic on its object or below it to be hit.
#include "core/math/color.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/ui/button.h"

namespace regolith {

class Image;
class RectTransform;

class Toggle : public Button {
 public:
  Ref<RectTransform> knob;
  Ref<Image> track;
  Color onColor{1.0f, 0.62f, 0.15f, 1};
  Color offColor{0.30f, 0.33f, 0.40f, 1};
  Callbacks<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Flip() { SetIsOn(!isOn_); }

  void Awake() override;

 private:
  void UpdateVisuals();
  bool isOn_ = false;
};

}  // namespace regolith
