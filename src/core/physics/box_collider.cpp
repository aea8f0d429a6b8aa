/*
 * Turns a local box size into a world-space shape, computed afresh from the object's transform at
 * each call.
 */
#include "core/physics/box_collider.h"

#include <cmath>

#include "core/scene/scene_object.h"

namespace regolith {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::worldShape() const {
  const SceneObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.position = o.TransformPoint(center());
  shape.rotation = o.rotation();
  // Mirrored scales are negative, hence the absolute values: size 2 at scale -3 gives a half
  // extent of 3.
  shape.halfExtents = Vec3(std::fabs(size_.x * s.x), std::fabs(size_.y * s.y), std::fabs(size_.z * s.z)) * 0.5f;
  return shape;
}

}  // namespace regolith
