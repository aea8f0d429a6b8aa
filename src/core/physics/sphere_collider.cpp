/*
 * Turns a local radius and centre into a world-space sphere, computed anew from the object's
 * transform on each call.
 */
#include "core/physics/sphere_collider.h"

#include <cmath>

#include "core/scene/scene_object.h"

namespace regolith {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::worldShape() const {
  const SceneObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  // Absolute values keep mirrored objects valid: scale (1, -3, 2) gives 3, so radius 0.5 becomes
  // 1.5.
  const float scale = Mathf::Max(std::fabs(s.x), Mathf::Max(std::fabs(s.y), std::fabs(s.z)));
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.position = o.TransformPoint(center());
  shape.rotation = o.rotation();
  shape.radius = std::fabs(radius_) * scale;
  return shape;
}

}  // namespace regolith
