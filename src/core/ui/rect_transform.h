#pragma once
// RectTransform: the rectangle of a widget, placed in its parent's rectangle by anchors, a
// pivot, a position and a size, in the canvas's units (reference pixels; the Canvas scales
// them to the screen).
//
//   anchorMin / anchorMax: fractions (0..1) of the parent's rectangle the widget is tied to;
//     equal anchors tie it to a point, different ones stretch it with the parent.
//   sizeDelta: the size added to the span between the anchors (the size itself for a point).
//   pivot: the point of the widget (fractions of its own size) that its position places.
//   anchoredPosition: the pivot's offset from the anchor point (between the anchors, at the
//     pivot's fractions).
//
// The widget is a SceneObject, and its transform follows the rectangle: its local position is
// the pivot relative to the parent's pivot, so its world position is the pivot's screen point
// in pixels. Moving the object (a tween, SetPosition with a pointer position, SetParent keeping
// the world position) moves the widget: the layout adopts the new local position as its
// anchoredPosition. Changing the parent's size keeps anchoredPosition and moves the object.
// Rotation is ignored; the object's scale scales the drawn rectangle.
//
// An object without a RectTransform under a canvas fills its parent's rectangle.
#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"
#include "core/ui/rect.h"

namespace regolith {

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // Read and written through the layout, so they agree with the object's transform.
  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 p);

  // Anchors to the whole parent, no extra size, no offset.
  void FillParent();
  // Size in canvas units, and the rectangle on the screen in pixels (laid out now).
  Vec2 size();
  Rect screenRect();

 protected:
  friend class UiLayout;
  friend class GridLayout;

  // One layout step: size and transform from the parent's size and pivot (in its units).
  void Sync(Vec2 parentSize, Vec2 parentPivot);
  Vec2 AnchorReference() const;  // the anchor point, relative to the parent's pivot
  void WriteLocal();
  Rect ScreenRectFromTransform() const;

  Vec2 anchored_;
  Vec2 size_;
  Vec2 parentSize_;
  Vec2 parentPivot_;
  // The local position the layout last wrote or adopted; anything else was moved by someone
  // else. A new widget counts as at its anchor point until its object is moved.
  Vec3 syncedLocal_;
};

}  // namespace regolith
