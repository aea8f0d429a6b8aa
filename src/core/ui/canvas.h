#pragma once
// Canvas: the root of a widget tree, covering the screen. Its widgets are laid out in
// reference pixels (referenceResolution, default 1920 x 1080) and scaled with the window: the
// scale is 2^lerp(log2(width / reference width), log2(height / reference height), match), so
// with matchWidthOrHeight 0.5 a window of half the reference width and the full height draws
// at 0.71. The canvas sets its own object's transform (the screen centre, scaled), so widget
// world positions are screen pixels. A canvas is meant to be a root object.
//
// Several canvases draw in sortingOrder (higher on top), then in the order they were enabled.
// The canvas registers with the scene's EventSystem while enabled, for drawing and hits.
#include <vector>

#include "core/math/vec2.h"
#include "core/ui/draw_item.h"
#include "core/ui/rect_transform.h"

namespace regolith {

class Canvas : public RectTransform {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortingOrder = 0;

  float scaleFactor() const;
  // Lays the tree out and lists what to draw, in draw order (later on top).
  std::vector<DrawItem> CollectDrawList();
  // The same, added to the end of `out`.
  void AppendDrawList(std::vector<DrawItem>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;
  void SyncToScreen();
};

}  // namespace regolith
