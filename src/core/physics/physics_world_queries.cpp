// PhysicsWorld queries: ray casts (broadphase from the collision world, exact shape tests of our
// own), overlaps (broadphase plus the collision library's narrow phase) and the capsule sweeps of
// the character controller.
#include <algorithm>

#include "core/physics/physics_world.h"
#include "core/physics/physics_world_impl.h"

namespace regolith {

namespace {

// The broadphase walks a finite segment; longer rays are cut here.
constexpr float kMaxRayLength = 1e6f;

// Receives each object whose broadphase box the ray may cross and runs the exact shape test on it.
// The walk itself reads the inherited inverse direction, signs and m_lambda_max, so the
// constructor must fill all three. `maxDistance` bounds the exact test, while `length` bounds only
// the broadphase segment.
struct RayCollector : btBroadphaseRayCallback {
  const PhysicsWorld::Impl& m;
  Ray ray;
  float maxDistance;
  LayerMask mask;
  std::vector<RaycastHit>* all = nullptr;  // every hit, or only the nearest
  bool solidOnly = false;                  // skip triggers and the colliders of `ignore`
  const SceneObject* ignore = nullptr;
  RaycastHit nearest;
  bool found = false;

  RayCollector(const PhysicsWorld::Impl& impl, const Ray& r, float maxDist, LayerMask layers, float length)
      : m(impl), ray(r), maxDistance(maxDist), mask(layers) {
    for (int i = 0; i < 3; ++i) {
      const float d = ray.direction[i];
      // A zero component gets a huge inverse instead of a division by zero: direction (0, -1, 0)
      // gives (large, -1, large), with only the y sign set.
      m_rayDirectionInverse[i] = d == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d;
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Bodies sit in the same broadphase, and their user index is a body slot. This test must come
    // before the index is used on the collider arrays.
    if (co->getUserIndex2() != kColliderObject) return true;
    const int i = co->getUserIndex();
    if (!mask.Contains(m.objects[i]->layer)) return true;
    if (solidOnly && ((m.flags[i] & kTrigger) || m.IsIgnored(i, ignore))) return true;
    // When only the nearest hit is wanted, each hit shortens the next exact test: after one at 4,
    // later shapes are tested up to 4. Collecting all hits keeps the full range. On equal
    // distances the first one visited stays.
    const float limit = !all && found ? nearest.distance : maxDistance;
    float t;
    Vec3 n;
    if (!m.shapes[i].Raycast(ray, limit, t, n)) return true;
    const RaycastHit hit{m.colliders[i], ray.GetPoint(t), n, t};
    if (all) {
      all->push_back(hit);
    } else if (!found || t < nearest.distance) {
      nearest = hit;
      found = true;
    }
    return true;
  }
};

// The broadphase boxes are the exact bounds of the shapes; its tests are a little widened so that
// a ray touching a shape (at its end, or along a face) reaches our exact test.
constexpr float kBroadphaseSlack = 1e-3f;

// Runs the broadphase walk; the results are left in the collector. The end point comes from
// m_lambda_max, so the segment and the limit the walk reads agree.
void CastRay(PhysicsWorld::Impl& m, RayCollector& collector) {
  const btVector3 from = ToBt(collector.ray.origin);
  const btVector3 to = ToBt(collector.ray.GetPoint(collector.m_lambda_max));
  const btVector3 slack(kBroadphaseSlack, kBroadphaseSlack, kBroadphaseSlack);
  m.broadphase->rayTest(from, to, collector, -slack, slack);
}

bool NormalizedRay(const Ray& in, float maxDistance, Ray& out) {
  // Written as a negation so that NaN fails along with negative distances. Zero and infinity pass;
  // callers cut the length for the broadphase.
  if (!(maxDistance >= 0)) return false;
  out = Ray(in.origin, in.direction);
  return out.direction.sqrMagnitude() > 0;
}

// Shared end of the overlap queries. The probe is never added to the world, so `bounds` must
// enclose it for the broadphase to find the candidates. Callers sync first, since shapes and boxes
// are read as they stand.
std::vector<Collider*> OverlapProbe(PhysicsWorld::Impl& m, btCollisionObject& probe, const Bounds& bounds,
                                    LayerMask mask) {
  SlotCollector collect;
  m.broadphase->aabbTest(ToBt(bounds.min()), ToBt(bounds.max()), collect);
  // Puts the result in slot order rather than in the order of the tree walk.
  std::sort(collect.slots.begin(), collect.slots.end());
  std::vector<Collider*> out;
  for (int i : collect.slots) {
    if (!mask.Contains(m.objects[i]->layer) || !bounds.Intersects(m.shapes[i].bounds())) continue;
    if (m.Overlap(probe, *m.cobjects[i])) out.push_back(m.colliders[i]);
  }
  return out;
}

// Skips triggers, bodies and the character's own colliders.
bool BlocksCharacter(const PhysicsWorld::Impl& m, const btBroadphaseProxy* proxy, const SceneObject* ignore) {
  auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // A body's compound repeats shapes that its colliders already have in the world as objects of
  // their own, so bodies are passed over here.
  if (co->getUserIndex2() != kColliderObject) return false;
  const int i = co->getUserIndex();
  return !(m.flags[i] & kTrigger) && !m.IsIgnored(i, ignore);
}

}  // namespace

// Only kind and dimensions go into the shape. Position and rotation are left for the transform of
// the collision object that uses it.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& s) {
  constexpr float kMin = 1e-4f;  // the library wants positive sizes
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 h = Vec3::Max(s.halfExtents, Vec3(kMin, kMin, kMin));
      return std::make_unique<btBoxShape>(ToBt(h));
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(Mathf::Max(s.radius, kMin));
    case ColliderShape::Kind::Capsule: {
      const float r = Mathf::Max(s.radius, kMin);
      // Bullet's capsule height is the distance between the two cap centres, without the caps:
      // radius 0.5 and halfSegment 0.5 give height 1 and a total length of 2.
      const float h = 2 * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  // Reached only when `kind` holds none of the values above; callers still get a shape, never
  // null.
  return std::make_unique<btSphereShape>(kMin);
}

// Position and rotation are not compared because MakeBulletShape ignores them, so a collider that
// merely moved still counts as the same. Sizes are compared without tolerance.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ColliderShape::Kind::Box: return ExactEqual(a.halfExtents, b.halfExtents);
    case ColliderShape::Kind::Sphere: return a.radius == b.radius;
    case ColliderShape::Kind::Capsule:
      return a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis;
  }
  return false;
}

// Leaves `hit` untouched when it returns false. With maxDistance 10 the broadphase walks to
// 10.001, but the exact tests still stop at 10.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  Ray r;
  if (!NormalizedRay(ray, maxDistance, r)) return false;
  Impl& m = *impl_;
  m.SyncChanged();
  RayCollector collector(m, r, maxDistance, mask, Mathf::Min(maxDistance, kMaxRayLength) + kBroadphaseSlack);
  CastRay(m, collector);
  if (!collector.found) return false;
  hit = collector.nearest;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  std::vector<RaycastHit> hits;
  Ray r;
  if (!NormalizedRay(ray, maxDistance, r)) return hits;
  Impl& m = *impl_;
  m.SyncChanged();
  RayCollector collector(m, r, maxDistance, mask, Mathf::Min(maxDistance, kMaxRayLength) + kBroadphaseSlack);
  // Must be set before the cast: it switches the collector from keeping the nearest hit to storing
  // one per collider struck.
  collector.all = &hits;
  CastRay(m, collector);
  // The broadphase does not report by distance, so the hits are ordered here; equal distances keep
  // their visiting order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask) {
  // Negative and NaN radii find nothing. A zero radius goes on, tested as a sphere of 1e-4.
  if (!(radius >= 0)) return {};
  Impl& m = *impl_;
  m.SyncChanged();
  btSphereShape shape(Mathf::Max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(center, Quat::identity()));
  return OverlapProbe(m, probe, Bounds{center, Vec3(radius, radius, radius)}, mask);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                LayerMask mask) {
  Impl& m = *impl_;
  m.SyncChanged();
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.position = center;
  s.rotation = orientation.normalized();
  // A negative half extent counts by its size: (-1, 2, 3) is tested as (1, 2, 3).
  s.halfExtents = Vec3(Mathf::Abs(halfExtents.x), Mathf::Abs(halfExtents.y), Mathf::Abs(halfExtents.z));
  // The probe keeps only a raw pointer to the shape, so the shape has to live until OverlapProbe
  // returns.
  auto shape = MakeBulletShape(s);
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  probe.setWorldTransform(ToBt(s.position, s.rotation));
  // The broadphase needs an axis-aligned box, so the rotated box is passed with its world bounds
  // for the first selection.
  return OverlapProbe(m, probe, s.bounds(), mask);
}

bool PhysicsWorld::SweepCapsule(const Vec3& center, float radius, float halfSegment, const Vec3& motion,
                                const SceneObject* ignore, SweepHit& hit) {
  const float length = motion.magnitude();
  // Too short a motion has no dependable direction to normalize for the sweep. `hit` is written
  // only when true is returned.
  if (length < 1e-7f) return false;
  Impl& m = *impl_;
  m.SyncChanged();

  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const Impl& m;
    const SceneObject* ignore;
    btVector3 dir;
    Sweep(const Impl& impl, const SceneObject* ig, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m(impl), ignore(ig), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BlocksCharacter(m, proxy, ignore); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      // Bullet may report the normal in the hit object's own frame; it is then rotated into world
      // space so that it can be compared with `dir`.
      const btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Returning the current fraction without recording anything drops this hit and leaves the
      // range open for later ones. On a floor with normal (0, 1, 0), a move along x gives a dot of
      // 0 and is not stopped, while a move straight down gives -1 and is.
      if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // moving along or away from it
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };

  btCapsuleShape shape(Mathf::Max(radius, 1e-4f), 2 * halfSegment);
  const btVector3 from = ToBt(center);
  const btVector3 to = ToBt(center + motion);
  Sweep sweep(m, ignore, from, to);
  btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
  start.setOrigin(from);
  end.setOrigin(to);
  m.world->convexSweepTest(&shape, start, end, sweep, 0);
  if (!sweep.hasHit()) return false;
  // The fraction runs from 0 to 1 over the motion: 0.25 of a motion of length 2 is a distance of
  // 0.5.
  hit.distance = sweep.m_closestHitFraction * length;
  hit.normal = FromBt(sweep.m_hitNormalWorld).normalized();
  return true;
}

// Casts through RayCollector in its solid-only mode, on all layers. The direction is already of
// unit length, so NormalizedRay is not needed. `normal` is left alone when nothing is found.
bool PhysicsWorld::SurfaceBelow(const Vec3& origin, float length, const SceneObject* ignore, Vec3& normal) {
  Impl& m = *impl_;
  m.SyncChanged();
  RayCollector collector(m, Ray(origin, Vec3(0, -1, 0)), length, LayerMask::Everything(), length + kBroadphaseSlack);
  collector.solidOnly = true;
  collector.ignore = ignore;
  CastRay(m, collector);
  if (!collector.found) return false;
  normal = collector.nearest.normal;
  return true;
}

// Returns the push for the single deepest contact, not a sum, so a capsule caught between several
// colliders may still overlap one after being moved by it.
Vec3 PhysicsWorld::CapsulePenetration(const Vec3& center, float radius, float halfSegment, const SceneObject* ignore) {
  Impl& m = *impl_;
  m.SyncChanged();
  btCapsuleShape shape(Mathf::Max(radius, 1e-4f), 2 * halfSegment);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(center, Quat::identity()));

  struct Deepest : btCollisionWorld::ContactResultCallback {
    const Impl& m;
    const SceneObject* ignore;
    const btCollisionObject* self;
    float depth = 0;
    btVector3 normal{0, 0, 0};
    Deepest(const Impl& impl, const SceneObject* ig, const btCollisionObject* s) : m(impl), ignore(ig), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BlocksCharacter(m, proxy, ignore); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet gives overlap as a negative distance: -0.03 is a depth of 0.03. As `depth` starts
      // at 0, points that are still apart, say at +0.01, are never taken.
      if (-cp.getDistance() > depth) {
        depth = -cp.getDistance();
        // The normal points from the second object to the first.
        normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      }
      return 0;
    }
  } deepest(m, ignore, &probe);
  m.world->contactTest(&probe, deepest);
  // Overlaps shallower than 1e-4 count as free. Otherwise the push is normal times depth: (0, 1,
  // 0) at 0.03 gives (0, 0.03, 0).
  if (deepest.depth < 1e-4f) return Vec3();
  return FromBt(deepest.normal) * deepest.depth;
}

}  // namespace regolith
