#pragma once
// Text: a label drawn in its widget's rectangle with a font size (canvas units), a colour and
// an alignment. Labels are not pointer targets unless asked (raycastTarget starts false), so a
// caption never steals a button's press.
#include <string>

#include "core/ui/draw_item.h"
#include "core/ui/graphic.h"

namespace regolith {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;

  void AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const override;
};

}  // namespace regolith
