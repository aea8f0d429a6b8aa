#pragma once
// Inside of PhysicsWorld (the only place that includes Bullet). Per-collider data lives in
// parallel arrays indexed by the collider's slot; removing a collider moves the last slot into
// its place.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/physics/collider.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/scene/object.h"

namespace regolith {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.x(), q.y(), q.z(), q.w()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a collision object of the world stands for (its user index 2); the user index is the
// collider's or the body's slot.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Collision filter groups for the dynamics: dynamic bodies collide with each other, with kinematic
// bodies and with the colliders of static objects and character capsules. Triggers and the
// colliders of bodies (whose body carries their shapes) take no part. Queries ignore the groups.
constexpr int kGroupBlocking = 1 << 1;
constexpr int kGroupBody = 1 << 6;
constexpr int kGroupKinematic = 1 << 7;
constexpr int kGroupQueryOnly = 1 << 8;

enum SlotFlag : uint8_t {
  kTrigger = 1 << 0,
  kMover = 1 << 1,   // has a rigid body (kinematic too) or is a character capsule
  kOnBody = 1 << 2,  // attached to a rigid body, which carries the shape in the dynamics
  kCharacter = 1 << 3,
  kNoContacts = 1 << 4,  // a trigger that answers queries only: never in a trigger contact
};

// Stamp that no object carries: forces a re-sync at the next scan.
constexpr uint64_t kResync = ~uint64_t(0);

// A Bullet shape for a placed collider shape, centred at its own origin.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& s);
// True when the two shapes need the same Bullet shape (kind and dimensions).
bool SameDimensions(const ColliderShape& a, const ColliderShape& b);

struct BodySlot {
  Rigidbody* rb = nullptr;
  SceneObject* object = nullptr;
  std::unique_ptr<btRigidBody> body;  // made at the first physics step
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<ColliderShape> partShapes;  // in the object's frame, as the compound was built
  uint64_t stamp = kResync;               // object's stamp when the body last matched it
  bool kinematic = false;                 // what the body was made as
  bool jump = false;                      // kinematic, not kept up to date while no dynamic body was about
  float mass = 0;
  bool useGravity = true;
  bool freezeRotation = false;
};

// A contact between a trigger (a) and another collider (b; a trigger too, maybe).
struct TriggerPair {
  uint64_t key = 0;  // both colliders' handle indices, smaller first
  Collider* a = nullptr;
  Collider* b = nullptr;
  Handle ha, hb;
  // OnTriggerEnter went out to a's (b's) object: only then does it get an exit.
  bool toldA = false;
  bool toldB = false;
};

// Collects the slots of the collider objects in a broadphase box.
struct SlotCollector : btBroadphaseAabbCallback {
  std::vector<int> slots;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co->getUserIndex2() == kColliderObject) slots.push_back(co->getUserIndex());
    return true;
  }
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  // --- per collider slot
  std::vector<Collider*> colliders;
  std::vector<SceneObject*> objects;
  std::vector<uint64_t> stamps;       // object's transform stamp at the last sync
  uint64_t syncedUpTo = 0;            // the newest transform stamp when every collider was last synced
  bool resyncPending = true;          // a collider's settings changed since then
  std::vector<ColliderShape> shapes;  // world shape at the last sync
  std::vector<uint8_t> flags;         // SlotFlag bits
  std::vector<uint8_t> moved;         // synced since the last trigger pass
  std::vector<Rigidbody*> bodyOf;     // attached rigid body at the last sync
  std::vector<std::unique_ptr<btCollisionObject>> cobjects;
  std::vector<std::unique_ptr<btCollisionShape>> cshapes;

  std::vector<BodySlot> bodies;
  int dynamicCount = 0;
  std::vector<TriggerPair> pairs;  // current contacts, sorted by key
  // The trigger pass's working lists, kept for their room: a steady frame allocates nothing.
  SlotCollector triggerCandidates;
  std::vector<TriggerPair> nextPairs;
  std::vector<TriggerPair> endedPairs;
  std::vector<uint64_t> newPairs;
  double accumulator = 0;
  uint64_t resyncs = 0;
  bool unloading = false;  // the scene is being emptied: contacts end without a word

  PhysicsWorld* owner = nullptr;

  // --- colliders
  void SyncChanged();
  void Sync(int slot);
  void ResyncSubtree(const SceneObject& root);
  Rigidbody* AttachedBody(const Collider& c) const;  // registered in this world
  bool IsIgnored(int slot, const SceneObject* ignore) const;
  bool Overlap(const btCollisionObject& a, const btCollisionObject& b);

  // --- bodies
  bool RebuildCompound(BodySlot& b);
  void ApplySettings(BodySlot& b);
  void CreateBody(BodySlot& b, int slot);
  void DestroyBody(BodySlot& b);
  void PrepareBodies();
  void StepBodies(float dt);

  // --- triggers
  void UpdateTriggers();
};

uint64_t PairKey(const Collider& a, const Collider& b);

}  // namespace regolith
