#pragma once
// PhysicsWorld: the scene's physics service (a System, added with scene.AddSystem<PhysicsWorld>()).
// It owns the collision world (Bullet, kept out of this header) with one collision object per
// registered collider and one body per dynamic Rigidbody.
//
// Each frame, in the Physics phase:
//   1. colliders whose object's transform stamp changed since their last sync are re-synced
//      (all others are left alone);
//   2. dynamic bodies step with the frame time in fixed sub-steps of 1/60 s (at most 8 a frame)
//      and write their poses back to their objects;
//   3. trigger contacts are computed: a pair of overlapping colliders of which at least one is a
//      trigger and at least one moves (has a Rigidbody, kinematic included, or is a
//      CharacterController) reports OnTriggerEnter(other) once when it starts to overlap and
//      OnTriggerExit(other) once when it stops, to every behaviour of both objects (each hears
//      about the other collider). Colliders on the same object or on the same body never pair.
//      Static against static reports nothing.
// A collider leaving the world (disabled, deactivated, removed) ends its contacts at once with
// OnTriggerExit on both sides, so every enter is matched by one exit.
//
// Queries see current transforms: each one first re-syncs the colliders whose objects moved since
// the last sync, so an object moved earlier in the same frame is hit where it now is. Layers are
// read from the objects at query time. Ray casts hit triggers; a ray does not hit a collider it
// starts inside.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/quat.h"
#include "core/math/ray.h"
#include "core/math/vec3.h"
#include "core/physics/raycast_hit.h"
#include "core/scene/layers.h"
#include "core/scene/scene.h"

namespace regolith {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld : public System {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr int kMaxSubSteps = 8;

  PhysicsWorld();
  ~PhysicsWorld() override;
  // The active scene's world, or none.
  static PhysicsWorld* active();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr FramePhase kPhase = FramePhase::Physics;
  void Step(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

  Vec3 gravity() const;
  void SetGravity(const Vec3& g);  // default (0, -9.81, 0)

  // --- queries (the Physics helpers call these on the active scene's world)
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask);
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                    LayerMask mask);
  // Re-syncs the colliders whose objects moved; every query does this itself.
  void SyncTransforms();

  // The world's inside, defined within the physics module only.
  struct Impl;

  size_t colliderCount() const;
  // Colliders re-synced since the world was made (each sync of one collider counts once).
  uint64_t resyncCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  struct SweepHit {
    float distance = 0;
    Vec3 normal;
  };

  void AddCollider(Collider& c);
  // `notify` false leaves the collider without telling its contacts (it is being deleted).
  void RemoveCollider(Collider& c, bool notify = true);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  // `resync` false leaves the colliders as they are (the body is being deleted with its object).
  void RemoveBody(Rigidbody& rb, bool resync = true);
  Vec3 BodyVelocity(const Rigidbody& rb) const;
  Vec3 BodyAngularVelocity(const Rigidbody& rb) const;
  void SetBodyVelocity(Rigidbody& rb, const Vec3& v);

  // Upright capsule sweeps for the character controller; colliders of `ignore` and its children
  // and triggers are skipped.
  bool SweepCapsule(const Vec3& center, float radius, float halfSegment, const Vec3& motion, const SceneObject* ignore,
                    SweepHit& hit);
  // The surface normal straight below `origin` within `length` (solid colliders, none of
  // `ignore`'s), for telling an edge from a slope.
  bool SurfaceBelow(const Vec3& origin, float length, const SceneObject* ignore, Vec3& normal);
  // How far to push the capsule to get it out of what it overlaps (zero when free).
  Vec3 CapsulePenetration(const Vec3& center, float radius, float halfSegment, const SceneObject* ignore);

  std::unique_ptr<Impl> impl_;
};

}  // namespace regolith
