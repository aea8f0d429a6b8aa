#pragma once
// Scene: owns every object of the running scene and steps the frame.
//
// Frame order (Step):
//   1. Input systems, in three steps: the input script's events for the frame (the backend
//      pushed its own before the frame), the input state applying them, interface events
//   2. Physics systems (collider sync, trigger contacts)
//   3. First-frame step (Start) of every behaviour that has not had it yet
//   4. Update of every enabled behaviour on an active object, in creation order
//   5. Due delayed routines resume; then Tween systems
//   6. Animation systems
//   7. Navigation systems
//   8. LateUpdate
//   9. Removals requested this frame; a requested reload happens here
//  10. Render systems (draw, play sound)
//
// Engine services plug in as Systems owned by the scene and called at their phase. Objects are
// created active unless asked otherwise; creation steps (Awake) of a template's or a loaded
// scene's whole tree run together after the tree is built.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/math/quat.h"
#include "core/math/rng.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/routine.h"
#include "core/scene/scene_object.h"
#include "core/scene/template.h"
#include "core/scene/type_slot.h"

namespace regolith {

// The phases of a frame that systems run in, in the order Step runs them. The input phase is
// three steps, and this is the one place their order is written: the input script adds the
// frame's events (InputScript), the input state applies everything queued (Input), then the
// interface sends its pointer events (InterfaceEvents).
enum class FramePhase : uint8_t { InputScript, Input, InterfaceEvents, Physics, Tween, Animation, Navigation, Render };
inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

// System: an engine service owned by the scene. A system type declares the one phase it runs in
// as `static constexpr FramePhase kPhase`; the scene calls its Step there once per frame, after
// the systems of that phase added before it.
class System {
 public:
  virtual ~System() = default;
  virtual void Step(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}     // after a load's creation steps
  virtual void OnSceneUnloading(Scene& /*scene*/) {}  // before a reload removes everything
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that static helpers (Instantiate, Destroy, Random, finds) act on.
  static Scene* active() { return active_; }
  void MakeActive() { active_ = this; }

  // --- loading
  std::string name = "scene";
  void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  void Load();                                       // runs the builder now (all creation steps before any Start)
  void RequestReload() { reloadRequested_ = true; }  // takes effect at the end of the frame
  bool reloadRequested() const { return reloadRequested_; }  // also while the reload unloads
  int loadCount() const { return loadCount_; }

  // --- the frame
  void Step(float realDelta);

  // --- objects
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // An object tree from a registered template; nullptr (and an error logged) for an id the
  // registry does not know.
  SceneObject* Instantiate(TemplateId t, const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);
  SceneObject* Instantiate(TemplateId t, SceneObject* parent = nullptr);
  // A copy of an object: re-runs the template it came from and copies its transform.
  SceneObject* Instantiate(const SceneObject& original);
  void Destroy(SceneObject* object, float delaySeconds = 0);
  void Destroy(Behaviour* behaviour);
  // Frees the object now. Refused (logged, nothing happens) while the object or one below it is
  // being iterated: a behaviour's own object during its Start, Update or LateUpdate, an object
  // whose children are being walked (activity changes) or that is being torn down.
  void DestroyImmediate(SceneObject* object);
  size_t objectCount() const;

  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;  // first active object with that name
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // The objects without a parent, in creation order. The list changes as roots come and go:
  // walk a copy to add or remove roots on the way.
  const std::vector<SceneObject*>& roots() const { return roots_; }

  // --- systems
  // Adds a system: it runs in T::kPhase and is found as T (by that type exactly). A second
  // system of a type already added runs too, but GetSystem keeps finding the first.
  template <class T, class... A>
  T& AddSystem(A&&... args) {
    static_assert(std::is_base_of_v<System, T>, "systems derive from System");
    static_assert(std::is_same_v<decltype(T::kPhase), const FramePhase>, "a system declares its kPhase");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *owned;
    InstallSystem(std::move(owned), TypeSlot<T>(), T::kPhase);
    return added;
  }
  // The system added as T, or nullptr: one indexed load, cheap enough for every query.
  template <class T>
  T* GetSystem() const {
    const size_t slot = TypeSlot<T>();
    return slot < systemsByType_.size() ? static_cast<T*>(systemsByType_[slot]) : nullptr;
  }

  Rng& random() { return random_; }

  // --- scene state: what other modules keep for the loaded scene (its render environment, its
  // cameras, the value tweens' table). One value of each type, made with its defaults on first
  // use and dropped when the scene unloads (after its objects), so the next scene loaded starts
  // from the defaults and nothing is carried over by accident.
  template <class T>
  T& State() {
    const size_t slot = TypeSlot<T>();
    if (slot >= states_.size()) states_.resize(slot + 1);
    if (!states_[slot]) states_[slot] = std::make_unique<StateOf<T>>();
    return static_cast<StateOf<T>&>(*states_[slot]).value;
  }
  // The state of type T, or nullptr while it has not been made.
  template <class T>
  const T* FindState() const {
    const size_t slot = TypeSlot<T>();
    if (slot >= states_.size() || !states_[slot]) return nullptr;
    return &static_cast<const StateOf<T>&>(*states_[slot]).value;
  }

  // Grows whenever objects or behaviours come or go, an object's activity, parent, sibling order
  // or tag changes, or a behaviour is enabled or disabled: unchanged means the scene's structure
  // is as it was (what moved is told by transform stamps instead).
  uint64_t structureRevision() const { return structureRevision_; }

  // Holds back creation steps until the outermost scope closes, then runs them in order.
  class CreationScope {
   public:
    explicit CreationScope(Scene& s);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    Scene& scene_;
    size_t start_;
  };

 private:
  friend class SceneObject;
  friend class Behaviour;

  struct RoutineSlot {
    Handle owner;
    RoutineId id;
    RoutineFn step;
    double resumeAt = 0;
    int64_t notBeforeFrame = 0;
  };
  struct DelayedRemoval {
    Handle object;
    double at;
  };

  // A behaviour waiting for Start, by creation: the queue hands out the earliest first.
  struct StartEntry {
    uint64_t creation;
    Handle behaviour;
    // The heap's order: the one created earliest on top.
    static bool Later(const StartEntry& x, const StartEntry& y) { return x.creation > y.creation; }
  };

  struct StateHolder {
    virtual ~StateHolder() = default;
  };
  template <class T>
  struct StateOf final : StateHolder {
    T value{};
  };

  void StructureChanged() { ++structureRevision_; }
  void AddRoot(SceneObject* o);  // at its place in creation order
  void RemoveRoot(SceneObject* o);
  void RegisterBehaviour(Behaviour* b, FrameHooks hooks);
  void Wake(Behaviour* b);
  // Calls OnEnable; a behaviour that has not started joins the queue for Start.
  void Enable(Behaviour* b);
  void QueueStart(Behaviour* b);
  void RunUpdates(std::vector<Behaviour*>& list, void (Behaviour::*hook)());
  void ActivationChanged(SceneObject& o, bool nowActive);
  void InstallSystem(std::unique_ptr<System> system, size_t typeSlot, FramePhase phase);
  void RunSystems(FramePhase phase);
  void RunStarts();
  void RunRoutines();
  void ProcessRemovals();
  void RemoveNow(SceneObject* o);
  const SceneObject* InUseWithin(const SceneObject& root) const;  // the first in use, or nullptr
  void TearDown(SceneObject& o);
  void RemoveBehaviourNow(Behaviour* b);
  void Unlist(Behaviour& b);  // out of the scene's behaviour lists (the gaps close at Compact)
  void UnloadAll();
  void Compact();

  RoutineId AddRoutine(Behaviour& owner, RoutineFn step, float delay, bool runNow);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(Behaviour& owner);
  void Schedule(RoutineSlot& slot, const Wait& w);

  static inline Scene* active_ = nullptr;

  std::function<void(Scene&)> builder_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null = removed
  std::vector<SceneObject*> roots_;                    // creation order
  std::vector<Behaviour*> behaviours_;                 // creation order; null = removed
  // Behaviours with an Update (a LateUpdate) of their own: creation order; null = removed.
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Handle> pendingAwake_;
  // Behaviours that became awake, enabled and active without having started: a heap, earliest
  // creation on top. Each is queued when it hears OnEnable, so nothing else is rescanned.
  std::vector<StartEntry> startQueue_;
  std::vector<StartEntry> startNextFrame_;  // ready behind the pass: queued again after it
  std::vector<Handle> removalQueue_;
  std::vector<Handle> behaviourRemovalQueue_;
  std::vector<DelayedRemoval> delayedRemovals_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::unique_ptr<System>> systems_;                       // in the order added
  std::array<std::vector<System*>, kFramePhaseCount> systemsByPhase_;  // each in the order added
  std::vector<System*> systemsByType_;                                 // by TypeSlot of the type added as; null: none
  std::vector<std::unique_ptr<StateHolder>> states_;                   // by TypeSlot; null: not made yet
  uint64_t structureRevision_ = 0;
  Rng random_;
  uint64_t nextRoutineId_ = 1;
  uint64_t behavioursCreated_ = 0;
  int creationDepth_ = 0;
  int iterating_ = 0;
  bool needsCompaction_ = false;
  bool reloadRequested_ = false;
  int loadCount_ = 0;
};

template <class T>
T* Scene::FindObjectOfType() const {
  for (Behaviour* b : behaviours_)
    if (b && !b->removed_ && b->gameObject().activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(b)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  for (Behaviour* b : behaviours_)
    if (b && !b->removed_ && b->gameObject().activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  return out;
}

// --- helpers on the active scene, for game code
SceneObject* Instantiate(TemplateId t, const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);
SceneObject* Instantiate(TemplateId t, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original);
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Behaviour* behaviour);
void DestroyImmediate(SceneObject* object);
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() {
  return Scene::active() ? Scene::active()->FindObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Scene::active() ? Scene::active()->FindObjectsOfType<T>() : std::vector<T*>{};
}

}  // namespace regolith
