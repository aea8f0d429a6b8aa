#pragma once
// BoxCollider: a box of `size` (local units, default 1 x 1 x 1) around the collider's centre,
// turned with its object and scaled by the object's lossy scale.
#include "core/physics/collider.h"

namespace regolith {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size) : size_(size) {}

  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);

  ColliderShape worldShape() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace regolith
