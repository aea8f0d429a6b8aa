#pragma once
// The pointer events a widget can handle: a behaviour derives from the handler kinds it wants
// (as mix-ins next to Behaviour) and the EventSystem finds them by dynamic_cast. Only enabled
// behaviours on active objects hear events.
//
// Who hears what: enter and exit go to every object on the way between the old and the new
// hit target and their nearest common ancestor; down, click and drop go to the hit target or
// bubble to its nearest ancestor that handles them; up goes to the widget that took the press;
// drag events go to the widget found for dragging at the press.
#include "core/ui/pointer_event_data.h"

namespace regolith {

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the same widget that took the press.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

// At the press, to the widget that would be dragged.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

// Once the pressed pointer has moved past the drag threshold.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// Every frame the pointer moves while dragging. A widget is draggable when it handles this.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

// To the dragged widget when the pointer is released, after the drop.
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// To the widget under the pointer when a drag ends there; `pointerDrag` is the dragged one.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace regolith
