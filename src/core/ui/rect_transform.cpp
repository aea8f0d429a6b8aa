/*
 * Converts between a widget's anchors, pivot and offset and the local position of its scene
 * object. Public reads and writes first run UiLayout::SyncChain, which calls Sync from the root
 * down, so the cached parent size and pivot are current. Sync then either adopts a position set
 * from outside or writes the computed one.
 */
#include "core/ui/rect_transform.h"

#include "core/scene/scene_object.h"
#include "core/ui/ui_layout.h"

namespace regolith {

Vec2 RectTransform::anchoredPosition() {
  UiLayout::SyncChain(gameObject());
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  UiLayout::SyncChain(gameObject());
  anchored_ = p;
  WriteLocal();
}

void RectTransform::FillParent() {
  anchorMin = Vec2(0, 0);
  anchorMax = Vec2(1, 1);
  sizeDelta = Vec2(0, 0);
  SetAnchoredPosition(Vec2(0, 0));
}

Vec2 RectTransform::size() { return UiLayout::SyncChain(gameObject()).size; }

Rect RectTransform::screenRect() { return UiLayout::SyncChain(gameObject()).screen; }

Vec2 RectTransform::AnchorReference() const {
  // A parent 200 wide with pivot 0.5 and anchors 0 and 1 gives -100 and 100; a widget pivot of
  // 0.25 then lands at -50.
  const float minX = (anchorMin.x - parentPivot_.x) * parentSize_.x;
  const float minY = (anchorMin.y - parentPivot_.y) * parentSize_.y;
  const float maxX = (anchorMax.x - parentPivot_.x) * parentSize_.x;
  const float maxY = (anchorMax.y - parentPivot_.y) * parentSize_.y;
  return Vec2(minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y);
}

void RectTransform::Sync(Vec2 parentSize, Vec2 parentPivot) {
  parentSize_ = parentSize;
  parentPivot_ = parentPivot;
  size_ = Vec2((anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
               (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y);
  const Vec3 local = gameObject().localPosition();
  if (local.x != syncedLocal_.x || local.y != syncedLocal_.y) {  // moved from outside: adopt
    const Vec2 ref = AnchorReference();
    anchored_ = Vec2(local.x - ref.x, local.y - ref.y);
    syncedLocal_ = local;
    return;
  }
  WriteLocal();
}

void RectTransform::WriteLocal() {
  const Vec2 ref = AnchorReference();
  const Vec3 local = gameObject().localPosition();
  const Vec3 want(ref.x + anchored_.x, ref.y + anchored_.y, local.z);
  // Skips the write when nothing moved, and keeps the object's own z, which the layout does not
  // control.
  if (want.x != local.x || want.y != local.y) gameObject().SetLocalPosition(want);
  syncedLocal_ = want;
}

Rect RectTransform::ScreenRectFromTransform() const {
  const Vec3 p = gameObject().position();
  const Vec3 s = gameObject().lossyScale();
  // A width of 100 at scale 2 with pivot 0.5 and position 300 covers pixels 200 to 400.
  const Vec2 px(size_.x * s.x, size_.y * s.y);
  return Rect{Vec2(p.x - pivot.x * px.x, p.y - pivot.y * px.y), px};
}

}  // namespace regolith
