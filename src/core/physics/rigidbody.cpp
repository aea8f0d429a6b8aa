/*
 * Ties a body's life to the scene's physics world: enabling registers it, while disabling,
 * destroying or deleting takes it out. Velocity queries go to the world while world_ is set and
 * otherwise fall back on local values. Forces are only added up here, to be used by the next
 * physics step.
 */
#include "core/physics/rigidbody.h"

#include "core/physics/physics_world.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {
float SafeMass(float m) { return m > 0 ? m : 1e-3f; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this, false);
}

Vec3 Rigidbody::velocity() const { return world_ ? world_->BodyVelocity(*this) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  if (world_) world_->SetBodyVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const { return world_ ? world_->BodyAngularVelocity(*this) : Vec3(); }

void Rigidbody::MovePosition(const Vec3& position) { gameObject().SetPosition(position); }

void Rigidbody::MoveRotation(const Quat& rotation) { gameObject().SetRotation(rotation); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    // Only this mode divides by mass here: an impulse of 10 on a mass of 2 adds 5 to the velocity
    // change.
    case ForceMode::Impulse: pendingDeltaV_ += force / SafeMass(mass); break;
    case ForceMode::VelocityChange: pendingDeltaV_ += force; break;
  }
}

void Rigidbody::OnEnable() {
  // A body already in a world must not be added twice.
  if (world_) return;
  if (auto* w = scene().GetSystem<PhysicsWorld>()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace regolith
