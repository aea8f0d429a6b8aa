#pragma once
// DrawItem: one thing the window backend draws for the interface: a picture (a sprite or a
// render texture) or a label in a screen rectangle, with its final colour (the widget groups'
// alpha already multiplied in).
// Canvas::CollectDrawList gives them in draw order (later items on top).
#include <string_view>

#include "core/math/color.h"
#include "core/ui/rect.h"
#include "core/ui/sprite_atlas.h"

namespace regolith {

class SceneObject;

// Laid out as a table.
// clang-format off
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

struct DrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  Rect rect;              // pixels, origin bottom-left, y up
  Color color;            // the graphic's colour, alpha times the groups' alpha
  Sprite sprite;          // Image: the picture, or none for a plain coloured rectangle
  int renderTexture = 0;  // Image: a render texture's handle (RawImage) instead of a sprite; 0 for none
  float fill = 1;         // Image: the left part of the rectangle drawn, 0..1
  float border = 0;       // Image: screen pixels the picture's border takes (nine-slice), 0 for none
  std::string_view text;  // Text: the label, the widget's own (valid while the widget and its text stay)
  float fontSize = 0;     // Text: in pixels (the widget's size times the canvas scale)
  TextAlignment alignment = TextAlignment::UpperLeft;
  const SceneObject* object = nullptr;  // the widget it came from
};

}  // namespace regolith
