/*
 * Works out how many columns fit and writes a child's anchors, size and anchored position from its
 * index alone, so the caller decides the order and which children count.
 */
#include "core/ui/grid_layout.h"

#include <cmath>

#include "core/scene/scene_object.h"
#include "core/ui/rect_transform.h"

namespace regolith {

int GridLayout::ColumnCount(Vec2 ownSize) const {
  if (columns > 0) return columns;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // The last column needs no spacing after it, so one spacing is added back: width 320, cells of
  // 100 and spacing 10 give 330 / 110, three columns.
  const int fit = static_cast<int>(std::floor((ownSize.x - padding.x + spacing.x) / step));
  return fit < 1 ? 1 : fit;
}

void GridLayout::Place(RectTransform& child, int index, Vec2 ownSize) const {
  const int cols = ColumnCount(ownSize);
  const int col = index % cols;
  const int row = index / cols;
  child.anchorMin = Vec2(0, 1);
  child.anchorMax = Vec2(0, 1);
  child.sizeDelta = cellSize;
  const float left = padding.x + static_cast<float>(col) * (cellSize.x + spacing.x);
  const float top = padding.y + static_cast<float>(row) * (cellSize.y + spacing.y);
  // The grid wins over any other move: take the object's position as the layout's own.
  child.syncedLocal_ = child.gameObject().localPosition();
  // Offsets run from the top-left anchor to the child's pivot, with y down as negative. Index 4 in
  // three columns of 100-unit cells, without gaps and with a centred pivot, lands at (150, -150).
  child.anchored_ = Vec2(left + child.pivot.x * cellSize.x, -top - (1 - child.pivot.y) * cellSize.y);
}

}  // namespace regolith
