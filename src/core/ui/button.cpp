/*
 * Turns pointer events into the button's callbacks, with pressed_ tying a release to a press that
 * was taken.
 */
#include "core/ui/button.h"

#include "core/ui/widget_group.h"

namespace regolith {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && WidgetGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& /*e*/) {
  // Interactability is not asked again, so onRelease still runs if it was turned off mid-press.
  if (!pressed_) return;
  pressed_ = false;
  onRelease.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace regolith
