/*
 * Adds an on/off state to a button by hooking Flip to its click in Awake. The state is stored and
 * drawn before listeners run, so they see the new one.
 */
#include "core/ui/toggle.h"

#include "core/scene/scene.h"  // Behaviour::GetComponent is defined there
#include "core/scene/scene_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"

namespace regolith {

void Toggle::Awake() {
  onClick.Add(this, &Toggle::Flip);
  UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateVisuals();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateVisuals();
}

void Toggle::UpdateVisuals() {
  if (RectTransform* k = knob.get()) {
    const float end = isOn_ ? 1.0f : 0.0f;
    // The pivot moves with the anchors, so the knob's own edge meets its parent's edge instead of
    // hanging half outside.
    k->anchorMin = k->anchorMax = k->pivot = Vec2(end, 0.5f);
    k->SetAnchoredPosition(Vec2(0, 0));
  }
  if (Image* t = track.get()) t->color = isOn_ ? onColor : offColor;
}

}  // namespace regolith
