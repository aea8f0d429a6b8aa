#pragma once
// Graphic: the base of the widgets that draw (Image, Text) and so can be hit by the pointer.
// `color` carries the alpha; `raycastTarget` makes it a target for pointer hits; a disabled
// graphic is neither drawn nor hit. A graphic takes its rectangle from the RectTransform of
// its object (or its parent's rectangle when the object has none).
#include <vector>

#include "core/math/color.h"
#include "core/scene/behaviour.h"
#include "core/ui/draw_item.h"

namespace regolith {

struct WidgetFrame;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  void SetAlpha(float a) { color.a = a; }

  // Adds what this graphic draws in the given frame.
  virtual void AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const = 0;
};

}  // namespace regolith
