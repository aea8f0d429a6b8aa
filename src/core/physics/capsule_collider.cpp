/*
 * Turns a local radius, height and axis into a world-space capsule, computed afresh from the
 * object's transform at each call.
 */
#include "core/physics/capsule_collider.h"

#include <cmath>

#include "core/scene/scene_object.h"

namespace regolith {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = Mathf::Clamp(direction, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::worldShape() const {
  const SceneObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  // The constructor stores its direction unclamped, so the index is limited again here.
  const int axis = Mathf::Clamp(direction_, 0, 2);
  const float along = std::fabs(s[axis]);
  const float across = Mathf::Max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.position = o.TransformPoint(center());
  shape.rotation = o.rotation();
  shape.axis = axis;
  shape.radius = std::fabs(radius_) * across;
  // The caps are taken off the half height: radius 0.5 and height 2, unscaled, leave 0.5.
  shape.halfSegment = Mathf::Max(0.0f, std::fabs(height_) * along * 0.5f - shape.radius);
  return shape;
}

}  // namespace regolith
