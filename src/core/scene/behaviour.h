#pragma once
// Behaviour: the base of all game code on scene objects. The scene calls its hooks in the
// order of the frame (see Scene); a behaviour is owned by its object and removed with it.
#include <functional>
#include <string>
#include <string_view>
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
  virtual void Awake() {}        // creation: first time the object is active in the hierarchy
  virtual void Start() {}        // once, before the first Update, when enabled on an active object
  virtual void Update() {}       // every frame while enabled on an active object
  virtual void LateUpdate() {}   // after all per-frame updates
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
  bool started() const { return started_; }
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
    handlers_.push_back({std::move(name), [self, fn](const MessageValue& v) {
                           (self->*fn)(MessageArg<Arg>(v));
                         }});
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

  SceneObject* object_ = nullptr;
  std::vector<Handler> handlers_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool removed_ = false;  // removal requested or done: hidden from GetComponent
  int routineCount_ = 0;
  size_t slot_ = 0;  // index in the scene's update list
};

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
