#pragma once
// Rigidbody: makes the colliders of its object and its children (up to a nearer Rigidbody) moving
// colliders, which is what trigger volumes report, and gives their solid shapes to one body in the
// dynamics. A kinematic body follows its object: game code moves the object, the colliders come
// along, and dynamic bodies in the way are pushed. A dynamic body drives its object: each physics
// step applies gravity, velocity and forces, collides it with static colliders, character capsules
// and other bodies, and writes the resulting pose back to the object. Moving the object of a
// dynamic body from game code puts the body there (its velocity is kept).
//
// The plain settings (isKinematic, useGravity, mass, freezeRotation) are read at every physics
// step.
#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace regolith {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;            // kg; values at or below 0 count as 1e-3
  bool freezeRotation = false;  // physics never turns the body

  // Linear velocity in units per second (a kinematic body keeps what it is given, unused).
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second

  // Puts the body (and its object) at a world position or rotation at once.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  // Applied during the next physics step of a dynamic body; ignored by a kinematic one.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
  Vec3 velocity_;
  Vec3 pendingForce_;         // newtons, for the next step
  Vec3 pendingDeltaV_;        // velocity change, for the next step
  Vec3 pendingAcceleration_;  // for the next step
};

}  // namespace regolith
