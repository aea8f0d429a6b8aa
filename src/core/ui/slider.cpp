/*
 * Turns a pointer's x position into a value in 0..1 and shows it through the anchors of the fill
 * and handle. Presses and drags go through SetValue, so they clamp, redraw and then notify just as
 * a change from code does.
 */
#include "core/ui/slider.h"

#include "core/math/mathf.h"
#include "core/scene/scene.h"  // Behaviour::GetComponent is defined there
#include "core/scene/scene_object.h"
#include "core/ui/rect_transform.h"
#include "core/ui/widget_group.h"

namespace regolith {

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && WidgetGroup::AllowsInteraction(gameObject());
}

void Slider::SetValue(float v) {
  v = Mathf::Clamp01(v);
  // Stopping here keeps a listener that sets the same value again from recursing.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Mathf::Clamp01(v);
  UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* track = nullptr;
  if (RectTransform* handle = handleRect.get(); handle && handle->gameObject().parent())
    track = handle->gameObject().parent()->GetComponent<RectTransform>();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->screenRect();
  if (r.size.x <= 0) return;
  // On a track that starts at x = 100 and is 200 wide, x = 150 gives 0.25; SetValue clamps points
  // beyond the ends.
  SetValue((e.position.x - r.min.x) / r.size.x);
}

void Slider::UpdateVisuals() {
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = Vec2(0, 0);
    // The value lives in the anchors, so the fill keeps its share when the track is resized.
    fill->anchorMax = Vec2(value_, 1);
    fill->sizeDelta = Vec2(0, 0);
    fill->pivot = Vec2(0, 0.5f);
    fill->SetAnchoredPosition(Vec2(0, 0));
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = Vec2(value_, 0);
    handle->anchorMax = Vec2(value_, 1);
    handle->SetAnchoredPosition(Vec2(0, 0));
  }
}

}  // namespace regolith
