#pragma once
// CharacterController: an upright capsule collider that game code moves with Move(motion). A move
// sweeps the capsule through the world and slides along what it hits instead of passing through;
// it climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` degrees and treats steeper
// ones as walls. Triggers and the colliders of its own object and children are ignored. Gravity
// is the caller's business: add a downward part to the motion every frame.
//
// The capsule stands along the world y axis whatever the object's rotation; its radius is scaled
// by the larger of the object's x and z scale, its height by the y scale.
#include <cstdint>

#include "core/physics/collider.h"

namespace regolith {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) & uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController : public Collider {
 public:
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;  // gap kept between the capsule and what it touches

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

  // Moves the object by `motion` (world units), stopping at and sliding along what is in the way.
  // Returns which parts of the capsule touched something.
  CollisionFlags Move(const Vec3& motion);
  // True when the last Move touched ground below.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by the frame time.
  Vec3 velocity() const { return velocity_; }

  ColliderShape worldShape() const override;

 private:
  class Sweeper;  // the capsule's sweeps through the world for one move

  // Without a physics world nothing is in the way.
  CollisionFlags MoveThroughEverything(const Vec3& motion);
  // Moves the object by where the capsule went and keeps what the move found.
  CollisionFlags Arrive(const Vec3& displacement, CollisionFlags flags);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_;
};

}  // namespace regolith
