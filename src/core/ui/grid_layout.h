#pragma once
// GridLayout: places the children of its widget in a grid of equal cells, by sibling order:
// left to right from the top-left corner (after `padding`, left and top), row after row, so
// reordering the siblings moves them. Inactive children and children without a RectTransform
// take no cell. `columns` 0 fits as many columns as the widget's width holds (at least one).
// The grid drives its children: it sets their anchors (top-left), size (cellSize) and
// position on every layout, whatever else moved them.
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"

namespace regolith {

class RectTransform;

class GridLayout : public Behaviour {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Vec2 padding{0, 0};
  int columns = 0;

  int ColumnCount(Vec2 ownSize) const;
  // Puts `child` in cell `index` of a grid whose widget has the given size.
  void Place(RectTransform& child, int index, Vec2 ownSize) const;
};

}  // namespace regolith
