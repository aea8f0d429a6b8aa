#pragma once
// SphereCollider: a sphere of `radius` (default 0.5) around the collider's centre. The radius is
// scaled by the largest component of the object's lossy scale.
#include "core/physics/collider.h"

namespace regolith {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace regolith
