#pragma once
// CapsuleCollider: a capsule of `radius` (default 0.5) and total `height` (default 2, caps
// included) along one local axis of its object (`direction`: 0 x, 1 y (default), 2 z). The height
// is scaled by the object's scale along that axis, the radius by the larger of the other two; a
// height below twice the radius gives a sphere.
#include "core/physics/collider.h"

namespace regolith {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1)
      : radius_(radius), height_(height), direction_(direction) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);  // values outside 0..2 are clamped

  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace regolith
