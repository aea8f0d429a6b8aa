/*
 * Ties a collider to the physics world of its scene and answers the questions that need no world.
 * Enabling registers it and disabling or destroying removes it. In between, setters only report a
 * changed shape through ShapeChanged, and the world re-syncs the collider later.
 */
#include "core/physics/collider.h"

#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene.h"

namespace regolith {

SceneObject* RaycastHit::object() const { return collider ? &collider->gameObject() : nullptr; }

Collider::~Collider() {
  // Passes false so that no trigger exit hooks run with a half-destroyed collider as an argument.
  if (world_) world_->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetQueriesOnly(bool queriesOnly) {
  if (queriesOnly_ == queriesOnly) return;
  queriesOnly_ = queriesOnly;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object, so a body there wins over one on a parent, and disabled
  // bodies are passed over.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->FindComponent<Rigidbody>([](const Rigidbody& r) { return r.enabled(); })) return rb;
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Ray r(ray.origin, ray.direction);
  if (r.direction.sqrMagnitude() == 0) return false;
  float distance;
  Vec3 normal;
  if (!worldShape().Raycast(r, maxDistance, distance, normal)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = distance;
  hit.point = r.GetPoint(distance);
  hit.normal = normal;
  return true;
}

void Collider::OnEnable() {
  // Already registered: a second enable must not add it twice.
  if (world_) return;
  if (auto* w = scene().GetSystem<PhysicsWorld>()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace regolith
