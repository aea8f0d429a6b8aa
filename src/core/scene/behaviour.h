#pragma once
// Behaviour: the base of all game code on scene objects. The scene calls its hooks in the
// order of the frame (see Scene); a behaviour is owned by its object and removed with it.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/scene/message.h"
#include "core/scene/object.h"
#include "core/scene/routine.h"

namespace regolith {

class Collider;
class SceneObject;
class Scene;

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  // --- hooks
  virtual void Awake() {}       // creation: first time the object is active in the hierarchy
  virtual void Start() {}       // once, before the first Update, when enabled on an active object
  virtual void Update() {}      // every frame while enabled on an active object
  virtual void LateUpdate() {}  // after all per-frame updates
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Root motion of an animated object is handed here when this returns true.
  virtual bool HandlesRootMotion() const { return false; }
  virtual void OnAnimatorMove() {}

  // --- state
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Its removal (or its object's, or a reload's) has begun: true already in the OnDisable that
  // the removal calls, so that hook can tell going away from being switched off.
  bool removing() const { return removing_; }
  bool started() const { return started_; }
  // Grows with every behaviour the scene adds: a lower number was added earlier.
  uint64_t creationIndex() const { return creation_; }
  SceneObject& gameObject() const { return *object_; }
  SceneObject& transform() const { return *object_; }
  Scene& scene() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // --- routines (owned by this behaviour)
  // Runs the first step at once; the step's result says when it runs next.
  RoutineId StartRoutine(RoutineFn step);
  // Runs `fn` once after `seconds` of game time.
  RoutineId Invoke(float seconds, std::function<void()> fn);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // --- messages
  template <class T>
  void onMessage(std::string name, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    handlers_.push_back({std::move(name), [self, fn](const MessageValue&) { (self->*fn)(); }});
  }
  template <class T, class Arg>
  void onMessage(std::string name, void (T::*fn)(Arg)) {
    T* self = static_cast<T*>(this);
    handlers_.push_back({std::move(name), [self, fn](const MessageValue& v) { (self->*fn)(MessageArg<Arg>(v)); }});
  }
  // Returns true when this behaviour had a handler for the message.
  bool ReceiveMessage(std::string_view name, const MessageValue& value);

 private:
  friend class Scene;
  friend class SceneObject;

  struct Handler {
    std::string name;
    std::function<void(const MessageValue&)> fn;
  };

  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();

  SceneObject* object_ = nullptr;
  std::vector<Handler> handlers_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool removed_ = false;   // removal requested or done: hidden from GetComponent
  bool removing_ = false;  // being torn down: set before its removal's OnDisable
  int routineCount_ = 0;
  uint64_t creation_ = 0;            // the scene's count of behaviours when this one came
  size_t slot_ = 0;                  // index in the scene's list of behaviours
  size_t updateSlot_ = kNoSlot;      // index in its Update list; kNoSlot: no Update of its own
  size_t lateUpdateSlot_ = kNoSlot;  // the same for LateUpdate
};

// Which per-frame hooks a behaviour type has of its own, so the scene calls only those. Found
// from the type when it is added (SceneObject::AddComponent): a type whose Update is still
// Behaviour's is left out of the Update list. When the name is hidden or out of reach (another
// Update overload, a private override) it counts as its own, which is never wrong.
struct FrameHooks {
  bool update = true;
  bool lateUpdate = true;

  template <class T>
  static constexpr FrameHooks Of();
};

namespace frame_hooks_detail {
template <class C>
C* DeclaredIn(void (C::*)());  // for decltype only: the class a hook's name was found in

template <class T, class = void>
struct OwnUpdate : std::true_type {};
template <class T>
struct OwnUpdate<T, std::void_t<decltype(DeclaredIn(&T::Update))>>
    : std::bool_constant<!std::is_same_v<decltype(DeclaredIn(&T::Update)), Behaviour*>> {};

template <class T, class = void>
struct OwnLateUpdate : std::true_type {};
template <class T>
struct OwnLateUpdate<T, std::void_t<decltype(DeclaredIn(&T::LateUpdate))>>
    : std::bool_constant<!std::is_same_v<decltype(DeclaredIn(&T::LateUpdate)), Behaviour*>> {};
}  // namespace frame_hooks_detail

template <class T>
constexpr FrameHooks FrameHooks::Of() {
  return {frame_hooks_detail::OwnUpdate<T>::value, frame_hooks_detail::OwnLateUpdate<T>::value};
}

}  // namespace regolith

// The component lookups below go through the object: its header comes after this class, which
// it needs complete (and it includes this header for the same reason).
#include "core/scene/scene_object.h"

namespace regolith {

template <class T>
T* Behaviour::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Behaviour::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace regolith
