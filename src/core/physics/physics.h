#pragma once
// Physics: the queries game code calls, acting on the active scene's PhysicsWorld. Without an
// active scene or without a PhysicsWorld in it they find nothing.
//
// Ray casts take a maximum length and a layer mask (the object's layer decides) and hit trigger
// colliders too; a ray does not hit a collider it starts inside. Overlaps include triggers.
#include <vector>

#include "core/math/bounds.h"
#include "core/math/mathf.h"
#include "core/math/quat.h"
#include "core/math/ray.h"
#include "core/math/vec3.h"
#include "core/physics/raycast_hit.h"
#include "core/scene/layers.h"

namespace regolith {

class Collider;

class Physics {
 public:
  // Nearest hit along the ray within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask::Everything());
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask::Everything());
  // Every collider the ray hits (each once, at its first hit), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            LayerMask mask = LayerMask::Everything());
  // Nearest hit on the segment from `start` to `end`.
  static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask = LayerMask::Everything());
  // Colliders overlapping (or touching) the sphere or the turned box.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                              LayerMask mask = LayerMask::Everything());
  static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation = Quat::identity(),
                                           LayerMask mask = LayerMask::Everything());
  // Overlap of two world bounds (a collider's bounds()); boxes that only touch overlap.
  static bool BoundsIntersect(const Bounds& a, const Bounds& b) { return a.Intersects(b); }
};

}  // namespace regolith
