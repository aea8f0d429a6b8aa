#pragma once
// Collider: the base of the collision shapes that live on scene objects (box, sphere, capsule and
// the character capsule). A collider is in the physics world while it is enabled on an active
// object and the scene has a PhysicsWorld; it follows its object's transform (position, rotation
// and lossy scale) and takes the object's layer at every query. A trigger collider is hit by ray
// casts and overlaps like any other but blocks nothing; it reports enter/exit contacts with
// colliders that move (see PhysicsWorld).
//
// Shape settings are changed through setters so the world re-syncs only the collider concerned.
#include <cstdint>

#include "core/math/bounds.h"
#include "core/math/quat.h"
#include "core/math/ray.h"
#include "core/math/vec3.h"
#include "core/physics/raycast_hit.h"
#include "core/scene/behaviour.h"

namespace regolith {

class PhysicsWorld;
class Rigidbody;

// A collider's shape placed in the world, as computed from its object's current transform.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 position;             // world centre
  Quat rotation;             // world orientation
  Vec3 halfExtents;          // box: half the size on each local axis, scaled
  float radius = 0.0f;       // sphere and capsule, scaled
  float halfSegment = 0.0f;  // capsule: half the distance between the two cap centres
  int axis = 1;              // capsule: local axis of the segment (0 x, 1 y, 2 z)

  // World-space axis-aligned box around the shape.
  Bounds bounds() const;
  // Ray against the shape alone. A ray that starts inside the shape does not hit it.
  bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // A trigger that only answers ray and overlap queries and takes part in no trigger contact (a
  // large catch surface for taps would otherwise be tested against every moving body each frame).
  bool queriesOnly() const { return queriesOnly_; }
  void SetQueriesOnly(bool queriesOnly);
  // Centre of the shape in the object's local space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  // World-space axis-aligned bounds of the shape at the object's current transform (computed on
  // the spot, whether or not the collider is in the world).
  Bounds bounds() const { return worldShape().bounds(); }
  // The rigid body that moves this collider: the enabled Rigidbody on its object or the nearest
  // parent that has one; none for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Ray against this collider alone, at the object's current transform; triggers and disabled
  // colliders are hit too.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  virtual ColliderShape worldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Derived shapes call this when a setting of the shape changes.
  void ShapeChanged();
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;  // index in the world's collider arrays while registered
  bool isTrigger_ = false;
  bool queriesOnly_ = false;
  Vec3 center_;
};

}  // namespace regolith
