/*
 * Runs a scene's life: building, waking, the passes of a frame and removal. A new behaviour is
 * registered, woken at once or when the outermost creation scope closes, queued for Start and then
 * called by the update passes. Destroy requests wait in queues until late in Step, where the last
 * hooks run before anything is freed. Removal leaves null gaps in the scene's object and behaviour
 * lists, so that loops under way keep their indexes; Compact closes them later. The queues hold
 * handles, since a target may be gone before its turn.
 */
#include "core/scene/scene.h"

#include <algorithm>
#include <string>

#include "core/log/log.h"
#include "core/scene/time.h"

namespace regolith {

namespace {
// Counts the update passes under way. ProcessRemovals compacts only at zero, because closing gaps
// would shift the list under RunUpdates.
struct IterationGuard {
  int& depth;
  explicit IterationGuard(int& d) : depth(d) { ++depth; }
  ~IterationGuard() { --depth; }
};
}  // namespace

Scene::Scene() {
  // The first scene made becomes the active one; Load and Step later claim the place for the scene
  // they run on.
  if (!active_) active_ = this;
}

Scene::~Scene() {
  UnloadAll();
  if (active_ == this) active_ = nullptr;
}

// --- creation scopes

Scene::CreationScope::CreationScope(Scene& s) : scene_(s), start_(s.pendingAwake_.size()) { ++scene_.creationDepth_; }

Scene::CreationScope::~CreationScope() {
  // Only the outermost scope wakes. The depth is already 0 then, so a component added inside an
  // Awake wakes at once unless that Awake opens a scope.
  if (--scene_.creationDepth_ > 0) return;
  // A Wake may open scopes of its own; they handle (and trim) only what they added.
  for (size_t i = start_; i < scene_.pendingAwake_.size(); ++i) {
    auto* b = static_cast<Behaviour*>(HandleTable::Resolve(scene_.pendingAwake_[i]));
    // A behaviour whose object was deactivated in the meantime is passed over here;
    // ActivationChanged wakes it later.
    if (b && !b->removed_ && b->gameObject().activeInHierarchy()) scene_.Wake(b);
  }
  scene_.pendingAwake_.resize(start_);
}

// --- loading

void Scene::Load() {
  active_ = this;
  ++loadCount_;
  {
    // Holds back every Awake until the builder is done, so an Awake can find objects built after
    // its own. The systems hear of the load after those calls.
    CreationScope scope(*this);
    if (builder_) builder_(*this);
  }
  for (auto& s : systems_) s->OnSceneLoaded(*this);
}

void Scene::UnloadAll() {
  for (auto& s : systems_) s->OnSceneUnloading(*this);
  // The size is read on each turn, so root objects that hooks create during the unload are removed
  // too. Children go with their root.
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o && !o->parent()) RemoveNow(o);
  }
  // Drops whatever the last hooks queued, so that no request carries over into the next Load.
  pendingAwake_.clear();
  startQueue_.clear();
  startNextFrame_.clear();
  removalQueue_.clear();
  behaviourRemovalQueue_.clear();
  delayedRemovals_.clear();
  routines_.clear();
  Compact();
  states_.clear();  // after the objects: their last hooks may still use it
}

// --- objects

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent, bool active) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this));
  SceneObject* o = owned.get();
  o->name = std::move(objectName);
  o->slot_ = objects_.size();
  o->activeSelf_ = active;
  o->activeInHierarchy_ = active;
  objects_.push_back(std::move(owned));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // An active child of an inactive parent starts inactive in the hierarchy, so its behaviours do
    // not wake yet.
    o->activeInHierarchy_ = active && parent->activeInHierarchy();
  } else {
    roots_.push_back(o);  // the newest object comes last
  }
  o->MarkMoved();
  StructureChanged();
  return o;
}

namespace {
const Template* FindTemplate(TemplateId id) {
  const Template* t = TemplateRegistry::Find(id);
  if (!t) Log::Error("Instantiate: no template has the id " + std::to_string(id.value));
  return t;
}
}  // namespace

SceneObject* Scene::Instantiate(TemplateId id, const Vec3& position, const Quat& rotation, SceneObject* parent) {
  const Template* t = FindTemplate(id);
  if (!t) return nullptr;
  // Awake calls wait until build has added its components and children. They run as this scope
  // closes, before the caller gets the object, unless an outer scope is open.
  CreationScope scope(*this);
  SceneObject* o = CreateObject(t->name, parent);
  o->template_ = id;
  // Placed before build runs, so build already sees the requested pose.
  o->SetPositionAndRotation(position, rotation);
  if (t->build) t->build(*o);
  return o;
}

SceneObject* Scene::Instantiate(TemplateId id, SceneObject* parent) {
  const Template* t = FindTemplate(id);
  if (!t) return nullptr;
  CreationScope scope(*this);
  SceneObject* o = CreateObject(t->name, parent);
  o->template_ = id;
  if (t->build) t->build(*o);
  return o;
}

// Builds the same template afresh instead of copying: only position, rotation, scale and name are
// taken from the original, not the state of its components.
SceneObject* Scene::Instantiate(const SceneObject& original) {
  if (!original.template_) {
    Log::Error("Instantiate: object '" + original.name + "' was not made from a template");
    return nullptr;
  }
  // Outlasts the scope inside the nested Instantiate, so scale and name are set before any Awake
  // runs.
  CreationScope scope(*this);
  SceneObject* o = Instantiate(original.template_, original.position(), original.rotation());
  if (!o) return nullptr;
  o->SetLocalScale(original.lossyScale());
  o->name = original.name;
  return o;
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    // With a delay of 2 at time 10 the entry falls due at 12. If the object has gone by then, its
    // handle no longer resolves and the entry is dropped.
    delayedRemovals_.push_back({object->handle(), Time::timeAsDouble() + delaySeconds});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  removalQueue_.push_back(object->handle());
}

void Scene::Destroy(Behaviour* behaviour) {
  if (!behaviour || behaviour->removed_) return;
  // The same behaviour may be queued twice; after the first removal the second handle resolves to
  // nothing.
  behaviourRemovalQueue_.push_back(behaviour->handle());
}

void Scene::DestroyImmediate(SceneObject* object) {
  if (!object) return;
  // Freeing an object the scene is iterating over (its behaviours called, its children walked)
  // would pull it from under the loop.
  const SceneObject* busy = InUseWithin(*object);
  // The direct parent counts as well, since removal would take the object out of the child list
  // being walked.
  if (!busy && object->parent_ && object->parent_->walkingChildren_ > 0) busy = object->parent_;
  if (busy) {
    Log::Warning("DestroyImmediate: '" + object->name + "' is not removed while '" + busy->name +
                 "' is in use (its behaviours being called or its children walked); Destroy removes it at the end "
                 "of the frame");
    return;
  }
  RemoveNow(object);
}

// Searches depth first for an object in use, because freeing the root frees everything below it.
// Null means the whole subtree is idle.
const SceneObject* Scene::InUseWithin(const SceneObject& root) const {
  if (root.inUse_ > 0 || root.walkingChildren_ > 0) return &root;
  for (const SceneObject* c : root.children_)
    if (const SceneObject* busy = InUseWithin(*c)) return busy;
  return nullptr;
}

// Removed objects leave null entries until Compact, so the size of the list would count too many.
size_t Scene::objectCount() const {
  size_t n = 0;
  for (const auto& o : objects_)
    if (o) ++n;
  return n;
}

// Walks objects_ in creation order, so the oldest active match wins.
SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
  return out;
}

SceneObject* Scene::Find(std::string_view objectName) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy() && o->name == objectName) return o.get();
  return nullptr;
}

void Scene::AddRoot(SceneObject* o) {
  // Slots follow creation order (compaction keeps it), so the list stays sorted by them.
  auto at = std::lower_bound(roots_.begin(), roots_.end(), o,
                             [](const SceneObject* a, const SceneObject* b) { return a->slot_ < b->slot_; });
  roots_.insert(at, o);
}

void Scene::RemoveRoot(SceneObject* o) { std::erase(roots_, o); }

// --- lifecycle

void Scene::RegisterBehaviour(Behaviour* b, FrameHooks hooks) {
  StructureChanged();
  // Unlike slot_, this number does not change when the lists are compacted, so the order of Start
  // calls can rest on it.
  b->creation_ = ++behavioursCreated_;
  b->slot_ = behaviours_.size();
  behaviours_.push_back(b);
  if (hooks.update) {
    b->updateSlot_ = updaters_.size();
    updaters_.push_back(b);
  }
  if (hooks.lateUpdate) {
    b->lateUpdateSlot_ = lateUpdaters_.size();
    lateUpdaters_.push_back(b);
  }
  // On an inactive object nothing more happens now; ActivationChanged wakes the behaviour once the
  // object is active.
  if (!b->gameObject().activeInHierarchy()) return;
  if (creationDepth_ > 0)
    pendingAwake_.push_back(b->handle());
  else
    Wake(b);
}

void Scene::Wake(Behaviour* b) {
  if (b->awoken_) return;
  // Set before the call, so an Awake that switches its object off and on is not run again.
  b->awoken_ = true;
  b->Awake();
  // Tested after Awake, which may have disabled or removed the behaviour or deactivated its
  // object.
  if (b->enabled_ && !b->removed_ && b->gameObject().activeInHierarchy()) Enable(b);
}

void Scene::Enable(Behaviour* b) {
  b->OnEnable();
  // Switching off and on before Start queues the behaviour again; RunStarts drops the extra
  // entries.
  if (!b->started_) QueueStart(b);
}

void Scene::QueueStart(Behaviour* b) {
  startQueue_.push_back({b->creation_, b->handle()});
  std::push_heap(startQueue_.begin(), startQueue_.end(), &StartEntry::Later);
}

void Scene::ActivationChanged(SceneObject& o, bool nowActive) {
  // By index, since a hook may add components to this object while the loop runs.
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour* b = o.behaviours_[i].get();
    if (b->removed_) continue;
    if (nowActive) {
      if (!b->awoken_) {
        if (creationDepth_ > 0)
          pendingAwake_.push_back(b->handle());
        else
          Wake(b);
      } else if (b->enabled_) {
        Enable(b);
      }
    } else {
      if (b->awoken_ && b->enabled_) b->OnDisable();
      // Deactivation ends routines for good, those of disabled behaviours included; activating the
      // object again does not bring them back.
      if (b->routineCount_ > 0) StopRoutinesOf(*b);
    }
  }
}

// --- systems

void Scene::InstallSystem(std::unique_ptr<System> system, size_t typeSlot, FramePhase phase) {
  System* s = system.get();
  systems_.push_back(std::move(system));
  systemsByPhase_[static_cast<size_t>(phase)].push_back(s);
  if (typeSlot >= systemsByType_.size()) systemsByType_.resize(typeSlot + 1, nullptr);
  // The first system of a type keeps the lookup slot; later ones still step in their phase.
  if (!systemsByType_[typeSlot]) systemsByType_[typeSlot] = s;
}

// --- the frame

void Scene::RunSystems(FramePhase phase) {
  // By index: a step may add a system.
  const std::vector<System*>& list = systemsByPhase_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->Step(*this);
}

void Scene::RunStarts() {
  // The pass goes through the waiting behaviours in creation order, and those that become ready
  // during it join in if the pass has not gone past them (behaviours created now always); the
  // others wait for the next frame's pass, as they would behind a cursor over creation order.
  uint64_t reached = 0;
  while (!startQueue_.empty()) {
    std::pop_heap(startQueue_.begin(), startQueue_.end(), &StartEntry::Later);
    const StartEntry entry = startQueue_.back();
    startQueue_.pop_back();
    auto* b = static_cast<Behaviour*>(HandleTable::Resolve(entry.behaviour));
    if (!b || b->removed_ || b->started_) continue;
    // Not ready (disabled or deactivated since it was queued): its next OnEnable queues it again.
    if (!b->awoken_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
    // Say 3 and 7 wait and the Start of 7 enables 5: 5 is below reached, so it waits a frame. A
    // behaviour created in that Start has a higher number and still gets its turn now.
    if (entry.creation < reached) {
      startNextFrame_.push_back(entry);
      continue;
    }
    reached = entry.creation;
    // Set before the call, so being enabled again inside Start does not queue another one.
    b->started_ = true;
    // While this mark lives, DestroyImmediate refuses to free the object whose hook is running.
    const SceneObject::Mark calling(b->gameObject(), &SceneObject::inUse_);
    b->Start();
  }
  // Put back only once the loop is over; inside it they would be popped again without end.
  for (const StartEntry& entry : startNextFrame_) {
    startQueue_.push_back(entry);
    std::push_heap(startQueue_.begin(), startQueue_.end(), &StartEntry::Later);
  }
  startNextFrame_.clear();
}

void Scene::RunUpdates(std::vector<Behaviour*>& list, void (Behaviour::*hook)()) {
  IterationGuard guard(iterating_);
  // Behaviours added during the pass have not started: the pass ends where the list ended.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    // Unlist leaves null in the gaps. The state is read for each entry at its turn, because an
    // earlier hook in this pass may have changed it.
    if (!b || !b->started_ || !b->enabled_ || b->removed_ || !b->gameObject().activeInHierarchy()) continue;
    const SceneObject::Mark calling(b->gameObject(), &SceneObject::inUse_);
    (b->*hook)();
  }
}

// The order matters: input and physics come before game code, Start before the first Update,
// routines after all Updates, and LateUpdate after tweens, animation and navigation.
void Scene::Step(float realDelta) {
  active_ = this;
  Time::Advance(realDelta);

  RunSystems(FramePhase::InputScript);
  RunSystems(FramePhase::Input);
  RunSystems(FramePhase::InterfaceEvents);
  RunSystems(FramePhase::Physics);
  RunStarts();
  RunUpdates(updaters_, &Behaviour::Update);
  RunRoutines();
  RunSystems(FramePhase::Tween);
  RunSystems(FramePhase::Animation);
  RunSystems(FramePhase::Navigation);
  RunUpdates(lateUpdaters_, &Behaviour::LateUpdate);
  ProcessRemovals();
  // Done once the passes over behaviours have ended, and before Render, so that this frame already
  // shows the new content.
  if (reloadRequested_) {
    UnloadAll();  // reloadRequested() still holds here: what goes can tell a reload from the end
    reloadRequested_ = false;
    Load();
  }
  RunSystems(FramePhase::Render);
}

// --- removal

void Scene::ProcessRemovals() {
  if (!delayedRemovals_.empty()) {
    const double now = Time::timeAsDouble();
    // In place, in order: Destroy only queues, so the list does not change under the walk.
    std::erase_if(delayedRemovals_, [this, now](const DelayedRemoval& d) {
      // The small margin keeps rounding from holding an entry back for one more frame.
      if (d.at > now + 1e-9) return false;
      if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(d.object))) Destroy(o);
      return true;
    });
  }
  // OnDestroy handlers may ask for more removals: keep going until both queues are empty.
  while (!removalQueue_.empty() || !behaviourRemovalQueue_.empty()) {
    // Moved out first, so requests made by hooks land in the emptied queue and not in the list
    // being walked. Behaviours go before objects in each round.
    auto behaviours = std::move(behaviourRemovalQueue_);
    behaviourRemovalQueue_.clear();
    for (Handle h : behaviours)
      if (auto* b = static_cast<Behaviour*>(HandleTable::Resolve(h)); b && !b->removed_) RemoveBehaviourNow(b);
    auto queue = std::move(removalQueue_);
    removalQueue_.clear();
    for (Handle h : queue)
      if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(h))) RemoveNow(o);
  }
  if (needsCompaction_ && iterating_ == 0) Compact();
}

void Scene::TearDown(SceneObject& root) {
  // Every behaviour of the subtree hears OnDisable before any hears OnDestroy.
  std::vector<SceneObject*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);
  // Its hooks may not free what is being torn down (the loops below hold it).
  for (SceneObject* o : subtree) ++o->inUse_;
  // Marked across the whole subtree before the first hook, so an OnDisable that looks at a
  // neighbour there sees it is going too.
  for (SceneObject* o : subtree)
    for (auto& b : o->behaviours_) b->removing_ = true;
  for (SceneObject* o : subtree)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour* b = o->behaviours_[i].get();
      if (!b->removed_ && b->awoken_ && b->enabled_ && o->activeInHierarchy()) b->OnDisable();
    }
  for (SceneObject* o : subtree)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour* b = o->behaviours_[i].get();
      if (b->removed_) continue;
      // Set before OnDestroy, so that in the hook a Destroy of this behaviour is ignored and
      // AddRoutine turns it away.
      b->removed_ = true;
      if (b->awoken_) b->OnDestroy();
      if (b->routineCount_ > 0) StopRoutinesOf(*b);
    }
  for (SceneObject* o : subtree) --o->inUse_;
}

void Scene::RemoveNow(SceneObject* o) {
  if (!o || o->scene_ != this || !objects_[o->slot_]) return;
  StructureChanged();
  TearDown(*o);
  if (o->parent_)
    o->DetachFromParent();
  else
    RemoveRoot(o);
  // Collect the subtree, then free it: behaviours leave the update list first.
  std::vector<SceneObject*> subtree{o};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);
  for (SceneObject* s : subtree)
    for (auto& owned : s->behaviours_) Unlist(*owned);
  // Parents come first in the list, so walking it backwards frees children before their parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* s = *it;
    s->children_.clear();
    objects_[s->slot_].reset();
  }
  needsCompaction_ = true;
}

void Scene::RemoveBehaviourNow(Behaviour* b) {
  StructureChanged();
  SceneObject& o = b->gameObject();
  b->removing_ = true;
  if (b->awoken_ && b->enabled_ && o.activeInHierarchy()) b->OnDisable();
  b->removed_ = true;
  if (b->awoken_) b->OnDestroy();
  if (b->routineCount_ > 0) StopRoutinesOf(*b);
  Unlist(*b);
  auto& list = o.behaviours_;
  // Erasing the owning pointer deletes the behaviour, so b must not be used after this.
  list.erase(std::remove_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; }), list.end());
  needsCompaction_ = true;
}

// Writes null instead of erasing, so the indexes stored in other behaviours stay right and a pass
// under way is not shifted.
void Scene::Unlist(Behaviour& b) {
  behaviours_[b.slot_] = nullptr;
  if (b.updateSlot_ != Behaviour::kNoSlot) updaters_[b.updateSlot_] = nullptr;
  if (b.lateUpdateSlot_ != Behaviour::kNoSlot) lateUpdaters_[b.lateUpdateSlot_] = nullptr;
}

// Closes the gaps without changing the order, on which the searches and roots_ depend. With A, a
// gap and B at 0, 1 and 2, B moves to 1 and its slot_ follows.
void Scene::Compact() {
  // Closes the gaps of a behaviour list, keeping its order and telling each behaviour its index.
  const auto compact = [](std::vector<Behaviour*>& list, size_t Behaviour::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[r]->*slot = w;
      list[w++] = list[r];
    }
    list.resize(w);
  };
  compact(behaviours_, &Behaviour::slot_);
  compact(updaters_, &Behaviour::updateSlot_);
  compact(lateUpdaters_, &Behaviour::lateUpdateSlot_);
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    objects_[r]->slot_ = w;
    if (w != r) objects_[w] = std::move(objects_[r]);
    ++w;
  }
  objects_.resize(w);
  needsCompaction_ = false;
}

// --- routines

RoutineId Scene::AddRoutine(Behaviour& owner, RoutineFn step, float delay, bool runNow) {
  if (!owner.gameObject().activeInHierarchy() || owner.removed_) {
    Log::Warning("Routine not started: '" + owner.gameObject().name + "' is inactive");
    return {};
  }
  RoutineId id{nextRoutineId_++};
  RoutineSlot slot{owner.handle(), id, std::move(step), 0, 0};
  if (runNow) {
    Wait w = slot.step();
    // Finished on its first run: nothing is stored, and stopping the returned id later does
    // nothing.
    if (w.kind == Wait::Kind::Done) return id;
    Schedule(slot, w);
  } else {
    slot.resumeAt = Time::timeAsDouble() + delay;
    // The current frame is allowed: Invoke with 0 seconds from an Update runs in the same frame's
    // RunRoutines.
    slot.notBeforeFrame = Time::frameCount();
  }
  // Counts stored routines only; at 0, removal and deactivation skip the search.
  ++owner.routineCount_;
  routines_.push_back(std::move(slot));
  return id;
}

void Scene::Schedule(RoutineSlot& slot, const Wait& w) {
  slot.notBeforeFrame = Time::frameCount() + 1;
  // At time 2.0 in frame 10, Seconds(0.5) gives 2.5 and frame 11 at the earliest. NextFrame leaves
  // 0 here, so the frame number decides.
  slot.resumeAt = w.kind == Wait::Kind::Seconds ? Time::timeAsDouble() + w.seconds : 0;
}

void Scene::StopRoutine(RoutineId id) {
  if (!id) return;
  for (RoutineSlot& r : routines_) {
    if (r.id != id) continue;
    if (auto* b = static_cast<Behaviour*>(HandleTable::Resolve(r.owner))) --b->routineCount_;
    // An empty id marks the slot as dead. RunRoutines erases it later, since erasing here could
    // shift the list under its loop.
    r.id = RoutineId{};
    r.step = nullptr;
  }
}

void Scene::StopRoutinesOf(Behaviour& owner) {
  for (RoutineSlot& r : routines_) {
    if (!r.id || r.owner != owner.handle()) continue;
    r.id = RoutineId{};
    r.step = nullptr;
  }
  owner.routineCount_ = 0;
}

void Scene::RunRoutines() {
  // Routines started by a step land beyond n and get their first turn here in the next frame.
  const size_t n = routines_.size();
  const double now = Time::timeAsDouble();
  const int64_t frame = Time::frameCount();
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].id) continue;
    auto* owner = static_cast<Behaviour*>(HandleTable::Resolve(routines_[i].owner));
    if (!owner || owner->removed_) {
      routines_[i].id = RoutineId{};
      continue;
    }
    if (frame < routines_[i].notBeforeFrame || now + 1e-6 < routines_[i].resumeAt) continue;
    RoutineId id = routines_[i].id;
    // Held in a local, so that a stop from inside the step, which clears the slot's function, does
    // not destroy the one running.
    RoutineFn step = std::move(routines_[i].step);  // the step may start routines (append)
    Wait w = step();
    // Fetched after the step, because an append may have moved the slots.
    RoutineSlot& slot = routines_[i];
    // Comes before owner is used again: if the step removed its owner, StopRoutinesOf has cleared
    // this id.
    if (slot.id != id) continue;  // stopped from inside its own step
    if (w.kind == Wait::Kind::Done) {
      slot.id = RoutineId{};
      --owner->routineCount_;
    } else {
      slot.step = std::move(step);
      Schedule(slot, w);
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& r) { return !r.id; }),
                  routines_.end());
}

// --- helpers on the active scene

SceneObject* Instantiate(TemplateId t, const Vec3& position, const Quat& rotation, SceneObject* parent) {
  // The Instantiate helpers need an active scene; the removal helpers go to the target's own
  // scene.
  return Scene::active()->Instantiate(t, position, rotation, parent);
}
SceneObject* Instantiate(TemplateId t, SceneObject* parent) { return Scene::active()->Instantiate(t, parent); }
SceneObject* Instantiate(const SceneObject& original) { return Scene::active()->Instantiate(original); }
void Destroy(SceneObject* object, float delaySeconds) {
  if (object) object->scene().Destroy(object, delaySeconds);
}
void Destroy(Behaviour* behaviour) {
  if (behaviour) behaviour->scene().Destroy(behaviour);
}
void DestroyImmediate(SceneObject* object) {
  if (object) object->scene().DestroyImmediate(object);
}
SceneObject* FindWithTag(std::string_view tag) { return Scene::active() ? Scene::active()->FindWithTag(tag) : nullptr; }
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Scene::active() ? Scene::active()->FindGameObjectsWithTag(tag) : std::vector<SceneObject*>{};
}

}  // namespace regolith
