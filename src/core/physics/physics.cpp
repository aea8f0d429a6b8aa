/*
 * Forwards each static query to the PhysicsWorld of the active scene, looked up anew on every call
 * so nothing is kept across scene changes. Without a world the ray casts return false and leave
 * `hit` untouched, and the list queries return empty lists.
 */
#include "core/physics/physics.h"

#include "core/physics/physics_world.h"

namespace regolith {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::active();
  return w && w->Raycast(ray, hit, maxDistance, mask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::active();
  return w ? w->RaycastAll(ray, maxDistance, mask) : std::vector<RaycastHit>{};
}

// Casts a ray from `start` towards `end`, with the segment's length as the limit. Points closer
// than 1e-6 give no usable direction, so they hit nothing.
bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask) {
  const Vec3 d = end - start;
  const float length = d.magnitude();
  if (length < 1e-6f) return false;
  return Raycast(Ray(start, d), hit, length, mask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::active();
  return w ? w->OverlapSphere(center, radius, mask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::active();
  return w ? w->OverlapBox(center, halfExtents, orientation, mask) : std::vector<Collider*>{};
}

}  // namespace regolith
