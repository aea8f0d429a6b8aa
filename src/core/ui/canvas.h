#pragma once
// Canvas: the root of a widget tree, covering the screen. Its widgets are laid out in
// reference pixels (referenceResolution, default 1920 x 1080) and scaled with the window: the
// scale is 2^lerp(log2(width / reference width), log2(height / reference height), match), so
// with matchWidthOrHeight 0.5 a window of half the reference width and the full height draws
// at 0.71. The canvas sets its own object's transform (the screen centre, scaled), so widget
// world positions are screen pixels. A canvas is meant to be a root object.
//
// The player's interface scale (`userScale`) multiplies that scale. Above 1 it is held where
// the canvas would become smaller than `minimumSize` reference pixels (the smallest room its
// layout is made for), so every widget stays on the screen and the hit test, which reads the
// same layout, follows; below 1 it is held at `minimumScale` (screen pixels per reference pixel
// that keep its smallest text readable). Where the window's own scale is already past a limit,
// the window's scale stays as it was.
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
  float userScale = 1;     // the player's interface scale over the window's (1: as laid out)
  Vec2 minimumSize{0, 0};  // reference pixels the layout needs; 0: no limit
  float minimumScale = 0;  // the smallest scale a userScale below 1 may give; 0: no limit

  // The window's scale alone, without the player's.
  float windowScaleFactor() const;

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
