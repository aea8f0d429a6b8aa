#pragma once
// UiLayout: the layout walk of the widget tree, shared by drawing and hit testing so both see
// the same rectangles. Lays out a canvas's tree top-down (rectangles, grid layouts, the canvas
// scale) and visits every active object in draw order: parents before children, siblings in
// order. Each visit carries the object's frame: its size and pivot in its parent's units, its
// screen rectangle, the alpha of the widget groups above it, and whether pointer hits may
// reach it. Engine-internal: game code uses RectTransform, Canvas and EventSystem.
#include <functional>

#include "core/math/vec2.h"
#include "core/scene/scene_object.h"
#include "core/ui/rect.h"

namespace regolith {

class Canvas;
class RectTransform;

struct WidgetFrame {
  Vec2 size;  // in the object's own units (canvas units below the canvas)
  Vec2 pivot;
  Rect screen;           // pixels
  float alpha = 1;       // product of the enabled widget groups' alphas, this object's included
  bool hittable = true;  // no enabled group above (or on) it blocks pointer hits
};

class UiLayout {
 public:
  using Visit = std::function<void(SceneObject&, const WidgetFrame&)>;

  static void Walk(Canvas& canvas, const Visit& visit);
  // Lays out the chain from the object's root down to it; returns its frame.
  static WidgetFrame SyncChain(SceneObject& object);

 private:
  static WidgetFrame ScreenFrame();
  static WidgetFrame LayoutNode(SceneObject& o, const WidgetFrame& parent);
  static void WalkNode(SceneObject& o, const WidgetFrame& parent, const Visit& visit);
  static int LayoutIndex(const SceneObject& child);
};

}  // namespace regolith
