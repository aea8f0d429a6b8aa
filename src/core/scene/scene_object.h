#pragma once
// SceneObject: a node of the scene: name, tag, layer, active flag, parent and ordered
// children, local position/rotation/scale, and the behaviours attached to it (which it owns).
// The world transform is derived from the parent chain and cached; every change bumps a
// stamp that systems (physics, rendering) compare to re-sync only what moved.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/scene/message.h"
#include "core/scene/object.h"
#include "core/scene/template.h"

namespace regolith {

class Behaviour;
class Scene;
struct FrameHooks;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  std::string name;
  int layer = 0;

  Scene& scene() const { return *scene_; }
  // The tag is set through SetTag so that the scene hears of it (it keeps its main camera).
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  // The template the object was made from (empty for an object made by hand).
  TemplateId sourceTemplate() const { return template_; }

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  // --- hierarchy
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  const std::vector<SceneObject*>& children() const { return children_; }
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  SceneObject* FindChild(std::string_view nameOrPath) const;  // "a/b/c" walks children by name
  bool IsChildOf(const SceneObject* ancestor) const;

  // --- local transform
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

  // --- world transform
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return Quat::Inverse(rotation()) * world; }
  uint64_t transformStamp() const { return stamp_; }
  // The newest stamp of this object or of anything below it: a follower that remembers the
  // newest stamp it has seen skips every subtree whose stamp is not newer.
  uint64_t subtreeStamp() const { return subtreeStamp_; }
  // The newest stamp given to any object: unchanged means nothing anywhere has moved since.
  static uint64_t latestTransformStamp();

  // --- behaviours
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The first T on this object for which `accept(T&)` holds, or nullptr; makes no list.
  template <class T, class Pred>
  T* FindComponent(Pred&& accept) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Calls every handler registered under `message` on this object's behaviours. No receiver
  // is not an error.
  void SendMessage(std::string_view message, const MessageValue& value = {});
  // Same on this object and all of its descendants.
  void BroadcastMessage(std::string_view message, const MessageValue& value = {});

 private:
  friend class Scene;
  friend class Behaviour;
  explicit SceneObject(Scene& scene) : scene_(&scene) {}

  void Attach(std::unique_ptr<Behaviour> b, FrameHooks hooks);
  // Counts one of the marks above up for its lifetime.
  class Mark {
   public:
    Mark(SceneObject& o, int SceneObject::*counter) : object_(o), counter_(counter) { ++(object_.*counter_); }
    ~Mark() { --(object_.*counter_); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

   private:
    SceneObject& object_;
    int SceneObject::*counter_;
  };

  void MarkMoved();
  void MarkSubtreeMoved();
  void RefreshWorld() const;
  void UpdateActiveInHierarchy(bool parentActive);
  void DetachFromParent();

  Scene* scene_;
  std::string tag_ = "Untagged";
  TemplateId template_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  // While the scene iterates over an object, DestroyImmediate may not free it (its behaviours are
  // being called, or it is being torn down) or change its children (they are being walked).
  int inUse_ = 0;
  int walkingChildren_ = 0;
  size_t slot_ = 0;  // index in the scene's object list

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable bool worldDirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_{1, 1, 1};
  uint64_t stamp_ = 0;
  uint64_t subtreeStamp_ = 0;
};

}  // namespace regolith

#include "core/scene/behaviour.h"

namespace regolith {

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>, "components are behaviours");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = owned.get();
  Attach(std::move(owned), FrameHooks::Of<T>());
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get()); t && !b->removed_) return t;
  return nullptr;
}

template <class T, class Pred>
T* SceneObject::FindComponent(Pred&& accept) const {
  for (const auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get()); t && !b->removed_ && accept(*t)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get()); t && !b->removed_) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (SceneObject* c : children_)
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (SceneObject* c : children_)
    for (T* t : c->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace regolith
