#pragma once
// Button: a pressable widget. It needs a graphic on its object or below it to be hit (the
// events of a hit child bubble up to it). While interactable (its own flag, and no widget
// group above turning interaction off) it runs onPress when pressed, onClick when released
// over itself, and onRelease when a press it took ends, wherever the pointer is then.
#include "core/scene/behaviour.h"
#include "core/scene/callback_list.h"
#include "core/ui/event_handlers.h"

namespace regolith {

class Button : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable = true;
  CallbackList onClick;
  CallbackList onPress;
  CallbackList onRelease;

  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace regolith
