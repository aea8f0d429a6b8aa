#pragma once
// PointerEventData: what the EventSystem tells a widget about the primary pointer. One record
// lives for the whole press; handlers get it by reference and may change `useDragThreshold`
// (in OnInitializePotentialDrag). The object pointers are valid during the call only: keep a
// Ref to hold on to one.
#include "core/math/vec2.h"

namespace regolith {

class SceneObject;

struct PointerEventData {
  Vec2 position;                           // screen pixels, origin bottom-left, y up
  Vec2 delta;                              // movement this frame
  Vec2 pressPosition;                      // where the current press began
  SceneObject* pointerPress = nullptr;     // the widget that took the press (down or click handler)
  SceneObject* rawPointerPress = nullptr;  // the hit target the press landed on
  SceneObject* pointerDrag = nullptr;      // the widget dragged (or that would be, once moved)
  SceneObject* pointerEnter = nullptr;     // the hit target under the pointer
  bool dragging = false;
  bool eligibleForClick = false;  // cleared when a drag takes the press from its widget
  bool useDragThreshold = true;   // false: the drag begins with the first movement
};

}  // namespace regolith
