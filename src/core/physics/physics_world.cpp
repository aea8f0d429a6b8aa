// PhysicsWorld: registration of colliders and bodies, the per-frame sync, the dynamics step and
// trigger contacts. Queries and sweeps are in physics_world_queries.cpp.
#include "core/physics/physics_world.h"

#include <algorithm>

#include "core/physics/character_controller.h"
#include "core/physics/physics_world_impl.h"
#include "core/scene/time.h"

namespace regolith {

namespace {

using TriggerHook = void (Behaviour::*)(Collider&);

// Bullet takes mass 0 to mean an immovable body, so a zero or negative mass on a dynamic body
// becomes 0.001.
float SafeMass(float m) { return m > 0 ? m : 1e-3f; }

// The raw pointers in a pair can outlive their colliders. The handles show whether both objects
// still exist, so check this before using `a` or `b`.
bool Alive(const TriggerPair& p) {
  return HandleTable::Resolve(p.ha) == static_cast<Object*>(p.a) &&
         HandleTable::Resolve(p.hb) == static_cast<Object*>(p.b);
}

// Calls the hook on every behaviour of the receiver's object. Behaviours are held by handle: a
// hook may remove other behaviours, objects, or the colliders themselves.
void Tell(Collider& receiver, Collider& other, TriggerHook hook) {
  std::vector<Handle> targets;
  for (Behaviour* b : receiver.gameObject().GetComponents<Behaviour>()) targets.push_back(b->handle());
  const Handle otherHandle = other.handle();
  for (Handle h : targets) {
    // The hook takes `other` by reference, so the round ends as soon as an earlier hook has
    // destroyed it. A behaviour destroyed meanwhile is skipped, because its handle no longer
    // resolves.
    if (HandleTable::Resolve(otherHandle) != static_cast<Object*>(&other)) return;
    if (auto* b = static_cast<Behaviour*>(HandleTable::Resolve(h))) (b->*hook)(other);
  }
}

// Exits go only to the sides that heard the enter.
void SendExit(const TriggerPair& p) {
  // Alive is asked again for the second side, since the first side's hooks may have destroyed
  // either collider.
  if (p.toldA && Alive(p)) Tell(*p.a, *p.b, &Behaviour::OnTriggerExit);
  if (p.toldB && Alive(p)) Tell(*p.b, *p.a, &Behaviour::OnTriggerExit);
}

// Binary search, so `pairs` must be sorted by key. The pointer is good only until the vector
// changes, which any hook may cause.
TriggerPair* FindPair(std::vector<TriggerPair>& pairs, uint64_t key) {
  auto it =
      std::lower_bound(pairs.begin(), pairs.end(), key, [](const TriggerPair& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? &*it : nullptr;
}

// The local frame of a collider's shape on its body's object.
ColliderShape LocalShape(const Collider& c, const SceneObject& bodyObject) {
  // Only position and rotation are taken out. The dimensions keep the world scale, as the Bullet
  // body carries no scale of its own.
  ColliderShape s = c.worldShape();
  const Quat inv = Quat::Inverse(bodyObject.rotation());
  s.position = inv * (s.position - bodyObject.position());
  s.rotation = inv * s.rotation;
  return s;
}

bool SamePart(const ColliderShape& a, const ColliderShape& b) {
  return SameDimensions(a, b) && a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

// The lower handle index goes into the upper half, so the order of arguments does not matter:
// indices 3 and 7 give (3 << 32) | 7 either way. Handle indices are used rather than slots because
// RemoveCollider moves colliders between slots.
uint64_t PairKey(const Collider& a, const Collider& b) {
  const uint64_t ia = a.handle().index, ib = b.handle().index;
  return ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
}

// --- Impl

PhysicsWorld::Impl::Impl()
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())) {
  world->setGravity(btVector3(0, -9.81f, 0));
  // Collider objects are re-synced by us when their objects move; the world updates only bodies.
  world->setForceUpdateAllAabbs(false);
}

// Bullet's world holds plain pointers to these objects, so they leave it before they are freed.
PhysicsWorld::Impl::~Impl() {
  for (BodySlot& b : bodies)
    if (b.body) world->removeRigidBody(b.body.get());
  for (auto& co : cobjects)
    if (co->getBroadphaseHandle()) world->removeCollisionObject(co.get());
}

// The nearest body going up from the collider's object wins. It counts only if registered with
// this world, so AddBody and RemoveBody must set `world_` before they re-sync the subtree.
Rigidbody* PhysicsWorld::Impl::AttachedBody(const Collider& c) const {
  // Asked on every sync of a moved collider: a walk over the behaviours, no list made.
  for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->FindComponent<Rigidbody>([this](const Rigidbody& r) { return r.world_ == owner; }))
      return rb;
  return nullptr;
}

void PhysicsWorld::Impl::SyncChanged() {
  // Nothing moved anywhere and no settings changed: every collider is current.
  const uint64_t latest = SceneObject::latestTransformStamp();
  // The newest stamp of any transform is compared first, so a still frame costs one comparison
  // instead of a walk over all colliders.
  if (!resyncPending && latest == syncedUpTo) return;
  const size_t n = objects.size();
  for (size_t i = 0; i < n; ++i)
    if (objects[i]->transformStamp() != stamps[i]) Sync(static_cast<int>(i));
  syncedUpTo = latest;
  resyncPending = false;
}

// Brings one slot up to date: recomputes the world shape, the attached body and the role flags,
// then either re-adds the Bullet object or just moves it.
void PhysicsWorld::Impl::Sync(int i) {
  Collider& c = *colliders[i];
  btCollisionObject& co = *cobjects[i];
  const ColliderShape ws = c.worldShape();
  const bool inWorld = co.getBroadphaseHandle() != nullptr;
  const bool newShape = !cshapes[i] || !SameDimensions(ws, shapes[i]);
  shapes[i] = ws;

  Rigidbody* rb = AttachedBody(c);
  bodyOf[i] = rb;
  // kCharacter is set once in AddCollider and must survive; the other flags are worked out afresh.
  uint8_t f = flags[i] & kCharacter;
  if (c.isTrigger()) f |= kTrigger;
  if (c.queriesOnly()) f |= kNoContacts;
  if (rb || (f & kCharacter)) f |= kMover;
  if (rb) f |= kOnBody;
  const bool roleChanged = f != flags[i];
  flags[i] = f;

  co.setWorldTransform(ToBt(ws.position, ws.rotation));
  // Bullet fixes an object's filter group and mask when it is added, so a change of role needs a
  // removal and a new add, and a new shape goes the same way. A plain move only refreshes the
  // bounding box.
  if (!inWorld || roleChanged || newShape) {
    if (inWorld) world->removeCollisionObject(&co);
    if (newShape) {
      auto shape = MakeBulletShape(ws);
      // The object is pointed at the new shape before the assignment below frees the old one.
      co.setCollisionShape(shape.get());
      cshapes[i] = std::move(shape);
    }
    // A solid collider on a body does not block by itself, since the body's compound already
    // contains its shape and would collide with it. A plain wall has neither flag and goes into
    // kGroupBlocking with mask kGroupBody; a crate's collider under a Rigidbody goes into
    // kGroupQueryOnly with mask 0.
    const bool blocking = !(f & (kTrigger | kOnBody));
    co.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         ((f & kTrigger) ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world->addCollisionObject(&co, blocking ? kGroupBlocking : kGroupQueryOnly, blocking ? kGroupBody : 0);
    // Bullet refreshes the boxes of active objects on every step. Marked as sleeping, this one is
    // left to Sync.
    co.forceActivationState(ISLAND_SLEEPING);
  } else {
    world->updateSingleAabb(&co);
  }
  stamps[i] = objects[i]->transformStamp();
  // Makes UpdateTriggers test this collider's contacts again; it clears the mark afterwards.
  moved[i] = 1;
  ++resyncs;
}

// Run when a body comes or goes, because the colliders below it may now belong to another body or
// to none.
void PhysicsWorld::Impl::ResyncSubtree(const SceneObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true))
    if (c->world_ == owner) Sync(c->slot_);
}

bool PhysicsWorld::Impl::IsIgnored(int slot, const SceneObject* ignore) const {
  return ignore && objects[slot]->IsChildOf(ignore);
}

// --- bodies

bool PhysicsWorld::Impl::RebuildCompound(BodySlot& b) {
  // Collects the solid shapes the body should have and returns false if they match the current
  // ones, so an unchanged body keeps its compound and cached contacts.
  std::vector<ColliderShape> wanted;
  // Solid colliders of the object and of children that no nearer body claims.
  for (Collider* c : b.object->GetComponentsInChildren<Collider>())
    if (c->world_ == owner && !c->isTrigger() && AttachedBody(*c) == b.rb) wanted.push_back(LocalShape(*c, *b.object));
  if (b.compound && wanted.size() == b.partShapes.size() &&
      std::equal(wanted.begin(), wanted.end(), b.partShapes.begin(), SamePart))
    return false;

  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  for (const ColliderShape& s : wanted) {
    shapes.push_back(MakeBulletShape(s));
    compound->addChildShape(ToBt(s.position, s.rotation), shapes.back().get());
  }
  // The body switches to the new compound while the old one still exists. Its cached contact data
  // refers to the old child shapes, so that is dropped before they are freed below.
  if (b.body) {
    b.body->setCollisionShape(compound.get());
    if (b.body->getBroadphaseHandle())
      broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), dispatcher.get());
  }
  b.compound = std::move(compound);
  b.parts = std::move(shapes);
  b.partShapes = std::move(wanted);
  // SafeMass never returns a negative value, so -1 makes the next ApplySettings compute mass and
  // inertia again.
  b.mass = -1;  // inertia follows the new shape
  return true;
}

// Compares the Rigidbody's public fields with the values last applied, kept in the slot, and
// passes on only the differences. Game code can therefore write those fields directly.
void PhysicsWorld::Impl::ApplySettings(BodySlot& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  const float mass = SafeMass(rb.mass);
  if (mass != b.mass) {
    btVector3 inertia(0, 0, 0);
    // Without solid shapes the inertia stays zero, which Bullet treats as a body that torque
    // cannot turn.
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    b.mass = mass;
  }
  if (rb.useGravity != b.useGravity) {
    if (rb.useGravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world->getGravity());
    } else {
      // Zeroing the gravity alone would not last: without the flag, a later SetGravity on the
      // world would give it back to this body.
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    b.useGravity = rb.useGravity;
  }
  if (rb.freezeRotation != b.freezeRotation) {
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    // The zero factor only stops new spin, so the spin the body already has is removed too.
    if (rb.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    b.freezeRotation = rb.freezeRotation;
  }
}

// Builds the Bullet body from the Rigidbody's current state. `slot` must be its index in `bodies`,
// as it is stored as the user index.
void PhysicsWorld::Impl::CreateBody(BodySlot& b, int slot) {
  RebuildCompound(b);
  b.kinematic = b.rb->isKinematic;
  const float mass = b.kinematic ? 0.0f : SafeMass(b.rb->mass);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), btVector3(0, 0, 0));
  info.m_startWorldTransform = ToBt(b.object->position(), b.object->rotation());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(slot);
  b.body->setUserIndex2(kBodyObject);
  // The body never falls asleep, so forces and new velocities act without waking it first.
  b.body->setActivationState(DISABLE_DEACTIVATION);
  b.stamp = b.object->transformStamp();
  if (b.kinematic) {
    // Moved by its object; the world derives its velocity from the moves, so it pushes properly.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world->addRigidBody(b.body.get(), kGroupKinematic, kGroupBody);
    return;
  }
  world->addRigidBody(b.body.get(), kGroupBody, kGroupBlocking | kGroupBody | kGroupKinematic);
  b.body->setLinearVelocity(ToBt(b.rb->velocity_));
  // The slot must mirror what Bullet holds now, or ApplySettings would miss a difference. The mass
  // of -1 forces the inertia to be computed, as the body was constructed with none.
  b.mass = -1;
  b.useGravity = true;  // what addRigidBody set up
  b.freezeRotation = false;
  ApplySettings(b);
  ++dynamicCount;
}

void PhysicsWorld::Impl::DestroyBody(BodySlot& b) {
  if (!b.body) return;
  if (!b.kinematic) {
    // Saves the velocity so that CreateBody can start from it when a body is rebuilt after a
    // change of isKinematic.
    b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
    --dynamicCount;
  }
  world->removeRigidBody(b.body.get());
  b.body.reset();
}

// Makes the Bullet bodies match their Rigidbodies and objects before the step. The first loop
// finishes before the second begins, because the second relies on the final dynamicCount.
void PhysicsWorld::Impl::PrepareBodies() {
  for (size_t k = 0; k < bodies.size(); ++k) {
    BodySlot& b = bodies[k];
    if (!b.body || b.kinematic != b.rb->isKinematic) {
      DestroyBody(b);
      CreateBody(b, static_cast<int>(k));
    }
  }
  for (BodySlot& b : bodies) {
    Rigidbody& rb = *b.rb;
    if (b.kinematic) {
      rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingDeltaV_ = Vec3();
      // A kinematic body matters only to dynamic ones; without them it waits where it was.
      if (dynamicCount == 0) {
        b.jump = true;
        continue;
      }
      RebuildCompound(b);
    } else {
      RebuildCompound(b);
      ApplySettings(b);
    }
    if (b.object->transformStamp() != b.stamp) {
      // Moved by game code: the body goes where its object now is. A dynamic body keeps its
      // velocity; a kinematic one gets the velocity of the move, unless it was left waiting.
      const btTransform t = ToBt(b.object->position(), b.object->rotation());
      b.body->setWorldTransform(t);
      // Bullet takes a kinematic body's velocity from the gap between its interpolation and world
      // transforms. Setting both gives no velocity: a platform that moved 5 units while waiting
      // would otherwise seem to cover them in one step and fling what it touches.
      if (!b.kinematic || b.jump) b.body->setInterpolationWorldTransform(t);
      world->updateSingleAabb(b.body.get());
      b.stamp = b.object->transformStamp();
    }
    b.jump = false;
  }
}

// Advances the bodies in steps of fixed length and carries the rest over: with a long enough
// kMaxSubSteps, a frame worth 2.5 steps runs two and leaves half a step for the next.
void PhysicsWorld::Impl::StepBodies(float dt) {
  if (dynamicCount == 0) {
    accumulator = 0;
    broadphase->calculateOverlappingPairs(dispatcher.get());  // keeps the broadphase tree tidy
    return;
  }
  accumulator += dt;
  int steps = 0;
  // The small tolerance keeps a frame that falls short of a step by rounding alone from skipping
  // it.
  while (accumulator >= kFixedStep - 1e-6 && steps < kMaxSubSteps) {
    // Pending pushes go in once, before the first step, however many follow. A frame too short for
    // a step leaves them pending.
    if (steps == 0) {
      for (BodySlot& b : bodies) {
        if (!b.body || b.kinematic) continue;
        Rigidbody& rb = *b.rb;
        if (rb.pendingDeltaV_.sqrMagnitude() > 0)
          b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(rb.pendingDeltaV_));
        // Acceleration becomes force through the mass: 3 on a mass of 2 adds a force of 6.
        const Vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * SafeMass(rb.mass);
        if (force.sqrMagnitude() > 0) b.body->applyCentralForce(ToBt(force));
        rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingDeltaV_ = Vec3();
      }
    }
    // With 0 as the maximum of substeps Bullet advances by exactly the given time and keeps no
    // remainder, so the accumulator here is the only one.
    world->stepSimulation(kFixedStep, 0, kFixedStep);
    accumulator -= kFixedStep;
    ++steps;
  }
  if (accumulator > kFixedStep) accumulator = 0;  // a long frame slows the bodies down, no catch-up spiral
  if (steps == 0) return;
  for (BodySlot& b : bodies) {
    if (!b.body || b.kinematic) continue;
    const btTransform& t = b.body->getWorldTransform();
    b.object->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    // Takes the stamp after writing the transform, so PrepareBodies does not mistake the
    // simulation's own move for one by game code.
    b.stamp = b.object->transformStamp();
    b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
  }
}

// --- triggers

bool PhysicsWorld::Impl::Overlap(const btCollisionObject& a, const btCollisionObject& b) {
  struct Touch : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // The distance is negative when the shapes penetrate; a gap of up to 0.0001 still counts as
      // touching.
      if (cp.getDistance() <= 1e-4f) hit = true;
      return 0;
    }
  } touch;
  world->contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b), touch);
  return touch.hit;
}

// Finds the present contacts, compares them with last time's `pairs`, then sends exits and enters.
// All bookkeeping ends before the first hook runs, because hooks may add or remove colliders.
void PhysicsWorld::Impl::UpdateTriggers() {
  std::vector<TriggerPair>& next = nextPairs;
  next.clear();
  SlotCollector& collect = triggerCandidates;
  const int n = static_cast<int>(colliders.size());
  // A contact needs a trigger and a moving collider: the pairs are looked for from whichever side
  // has fewer (a crowd of moving bodies among a few doorways, or the other way round).
  int movers = 0, triggers = 0;
  for (int i = 0; i < n; ++i) {
    if (flags[i] & kMover) ++movers;
    if ((flags[i] & kTrigger) && !(flags[i] & kNoContacts)) ++triggers;
  }
  // With 4 triggers and 200 movers the search starts from the 4 triggers; on a tie it starts from
  // the movers.
  const bool fromTriggers = triggers < movers;
  for (int m = 0; m < n; ++m) {
    if (fromTriggers ? (!(flags[m] & kTrigger) || (flags[m] & kNoContacts)) : !(flags[m] & kMover)) continue;
    const Bounds bm = shapes[m].bounds();
    collect.slots.clear();
    broadphase->aabbTest(ToBt(bm.min()), ToBt(bm.max()), collect);
    for (int c : collect.slots) {
      const uint8_t both = flags[m] | flags[c];
      if (c == m || !(both & kTrigger) || !(both & kMover) || (both & kNoContacts)) continue;
      // Two colliders of the side searched from see each other: the pair is taken from the lower
      // slot (the sort below drops what is still found twice).
      if (!fromTriggers && (flags[c] & kMover) && c < m) continue;
      if (fromTriggers && (flags[c] & kTrigger) && c < m) continue;
      // Parts of one object or of one body do not trigger each other. Two colliders without a body
      // do not count as sharing one.
      if (objects[c] == objects[m] || (bodyOf[m] && bodyOf[m] == bodyOf[c])) continue;
      if (!bm.Intersects(shapes[c].bounds())) continue;
      const uint64_t key = PairKey(*colliders[m], *colliders[c]);
      const TriggerPair* old = FindPair(pairs, key);
      // If neither collider was synced since the last update, the old answer still holds and the
      // exact test is saved.
      const bool overlapping = (moved[m] || moved[c]) ? Overlap(*cobjects[m], *cobjects[c]) : old != nullptr;
      if (!overlapping) continue;
      if (old) {
        // The copy keeps its told flags, so a lasting contact does not send its enter again.
        next.push_back(*old);
      } else {
        Collider* a = colliders[m];
        Collider* b = colliders[c];
        if (!(flags[m] & kTrigger)) std::swap(a, b);  // the trigger hears first
        next.push_back({key, a, b, a->handle(), b->handle(), false, false});
      }
    }
  }
  // The order by key is what FindPair and the removal of duplicates below rely on.
  std::sort(next.begin(), next.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
  next.erase(
      std::unique(next.begin(), next.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
      next.end());

  std::vector<TriggerPair>& exits = endedPairs;
  exits.clear();
  for (const TriggerPair& p : pairs)
    if (!FindPair(next, p.key)) exits.push_back(p);
  std::vector<uint64_t>& enters = newPairs;
  enters.clear();
  for (const TriggerPair& p : next)
    if (!p.toldA || !p.toldB) enters.push_back(p.key);
  // Swapped before any hook runs, so a RemoveCollider called from a hook works on the current
  // contacts.
  pairs.swap(next);
  // Cleared before the hooks, so a collider they add or re-sync keeps its mark for the next
  // update.
  std::fill(moved.begin(), moved.end(), 0);

  for (const TriggerPair& p : exits) SendExit(p);
  // Hooks may end contacts (a collider leaves the world) or start new ones: each side is looked up
  // again before it is told.
  for (uint64_t key : enters) {
    TriggerPair* p = FindPair(pairs, key);
    if (!p || !Alive(*p)) continue;
    if (!p->toldA) {
      // Set before the call: if the hook removes a collider, SendExit then knows that this side
      // heard the enter. The call may also change `pairs`, so `p` is looked up again afterwards.
      p->toldA = true;
      Collider* a = p->a;
      Collider* b = p->b;
      Tell(*a, *b, &Behaviour::OnTriggerEnter);
      p = FindPair(pairs, key);
      if (!p || !Alive(*p)) continue;
    }
    if (!p->toldB) {
      p->toldB = true;
      Collider* a = p->a;
      Collider* b = p->b;
      Tell(*b, *a, &Behaviour::OnTriggerEnter);
    }
  }
}

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

// Colliders and bodies can outlive the world; without a world pointer they will not call back into
// it.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : impl_->colliders) {
    c->world_ = nullptr;
    c->slot_ = -1;
  }
  for (BodySlot& b : impl_->bodies) {
    b.rb->world_ = nullptr;
    b.rb->slot_ = -1;
  }
}

PhysicsWorld* PhysicsWorld::active() {
  Scene* s = Scene::active();
  return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}

// The order matters. Bodies are prepared from current colliders, the second sync picks up the
// objects the step moved, and triggers come last so that they see the final positions.
void PhysicsWorld::Step(Scene& /*scene*/) {
  Impl& m = *impl_;
  m.SyncChanged();
  m.PrepareBodies();
  m.StepBodies(Time::deltaTime());
  m.SyncChanged();
  m.UpdateTriggers();
}

// Bodies go in first, so each collider finds its body at its first sync.
void PhysicsWorld::OnSceneLoaded(Scene& scene) {
  impl_->unloading = false;
  // Colliders and bodies made before this world was added to the scene.
  for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>())
    if (rb->enabled() && !rb->world_) AddBody(*rb);
  for (Collider* c : scene.FindObjectsOfType<Collider>())
    if (c->enabled() && !c->world_) AddCollider(*c);
}

void PhysicsWorld::OnSceneUnloading(Scene& /*scene*/) { impl_->unloading = true; }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) { impl_->world->setGravity(ToBt(g)); }

void PhysicsWorld::SyncTransforms() { impl_->SyncChanged(); }

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

uint64_t PhysicsWorld::resyncCount() const { return impl_->resyncs; }

// The per-collider arrays run in parallel under one slot number, so each gets an entry here. Sync
// comes last because it reads them all, and it also puts the object into Bullet's world.
void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  Impl& m = *impl_;
  const int i = static_cast<int>(m.colliders.size());
  c.world_ = this;
  c.slot_ = i;
  m.colliders.push_back(&c);
  m.objects.push_back(&c.gameObject());
  m.stamps.push_back(kResync);
  m.shapes.push_back({});
  m.flags.push_back(dynamic_cast<CharacterController*>(&c) ? kCharacter : 0);
  m.moved.push_back(1);
  m.bodyOf.push_back(nullptr);
  auto co = std::make_unique<btCollisionObject>();
  co->setUserIndex(i);
  co->setUserIndex2(kColliderObject);
  m.cobjects.push_back(std::move(co));
  m.cshapes.push_back(nullptr);
  m.Sync(i);
}

// Contacts are taken out first but told last, when the arrays are consistent again and hooks may
// change the world.
void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
  Impl& m = *impl_;
  if (c.world_ != this || c.slot_ < 0) return;
  const int i = c.slot_;
  std::vector<TriggerPair> ended;
  for (auto it = m.pairs.begin(); it != m.pairs.end();) {
    if (it->a == &c || it->b == &c) {
      ended.push_back(*it);
      it = m.pairs.erase(it);
    } else {
      ++it;
    }
  }
  if (m.cobjects[i]->getBroadphaseHandle()) m.world->removeCollisionObject(m.cobjects[i].get());
  const int last = static_cast<int>(m.colliders.size()) - 1;
  // The last slot fills the hole: removing slot 1 of 5 moves slot 4 to 1, and its slot_ and user
  // index follow. A new per-collider array must be moved and popped here too.
  if (i != last) {
    m.colliders[i] = m.colliders[last];
    m.objects[i] = m.objects[last];
    m.stamps[i] = m.stamps[last];
    m.shapes[i] = m.shapes[last];
    m.flags[i] = m.flags[last];
    m.moved[i] = m.moved[last];
    m.bodyOf[i] = m.bodyOf[last];
    m.cobjects[i] = std::move(m.cobjects[last]);
    m.cshapes[i] = std::move(m.cshapes[last]);
    m.colliders[i]->slot_ = i;
    m.cobjects[i]->setUserIndex(i);
  }
  m.colliders.pop_back();
  m.objects.pop_back();
  m.stamps.pop_back();
  m.shapes.pop_back();
  m.flags.pop_back();
  m.moved.pop_back();
  m.bodyOf.pop_back();
  m.cobjects.pop_back();
  m.cshapes.pop_back();
  c.world_ = nullptr;
  c.slot_ = -1;
  if (!notify || m.unloading) return;
  for (const TriggerPair& p : ended) SendExit(p);
}

// Only marks the collider, so several setter calls cost one sync. The pending flag is needed
// because a changed setting leaves the transform stamps alone, and SyncChanged would return early.
void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.world_ != this) return;
  impl_->stamps[c.slot_] = kResync;
  impl_->resyncPending = true;
}

// Makes only the slot; PrepareBodies creates the Bullet body on the next step. The re-sync turns
// solid colliders below from static obstacles into parts of the body.
void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  Impl& m = *impl_;
  rb.world_ = this;
  rb.slot_ = static_cast<int>(m.bodies.size());
  BodySlot slot;
  slot.rb = &rb;
  slot.object = &rb.gameObject();
  m.bodies.push_back(std::move(slot));
  m.ResyncSubtree(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool resync) {
  Impl& m = *impl_;
  if (rb.world_ != this || rb.slot_ < 0) return;
  const int k = rb.slot_;
  m.DestroyBody(m.bodies[k]);
  const int last = static_cast<int>(m.bodies.size()) - 1;
  if (k != last) {
    m.bodies[k] = std::move(m.bodies[last]);
    m.bodies[k].rb->slot_ = k;
    if (m.bodies[k].body) m.bodies[k].body->setUserIndex(k);
  }
  m.bodies.pop_back();
  rb.world_ = nullptr;
  rb.slot_ = -1;
  // Comes after `world_` is cleared, so AttachedBody no longer finds this body and the colliders
  // go to a body further up or become static.
  if (resync) m.ResyncSubtree(rb.gameObject());
}

// `rb` must be registered here, as slot_ is used as an index. Until the Bullet body exists, and
// for kinematic bodies, the answer is the stored velocity.
Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
  const BodySlot& b = impl_->bodies[rb.slot_];
  return b.body && !b.kinematic ? FromBt(b.body->getLinearVelocity()) : rb.velocity_;
}

Vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
  const BodySlot& b = impl_->bodies[rb.slot_];
  return b.body && !b.kinematic ? FromBt(b.body->getAngularVelocity()) : Vec3();
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vec3& v) {
  BodySlot& b = impl_->bodies[rb.slot_];
  if (b.body && !b.kinematic) b.body->setLinearVelocity(ToBt(v));
}

}  // namespace regolith
