/*
 * Keeps a tree of objects, their transforms and their effective activity, and passes messages down
 * it. Local values are what is stored; world values are a cache that a setter marks dirty for the
 * whole subtree and that a getter rebuilds from the root down. A counter shared by every object
 * stamps each move, so others can tell what changed by comparing numbers. Changes to parent,
 * order, tag or activity also raise the scene's structure revision, and activity changes are
 * reported to the scene object by object.
 */
#include "core/scene/scene_object.h"

#include <algorithm>

#include "core/scene/behaviour.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {
uint64_t g_transformStamp = 0;

// A zero divisor gives 0 on that axis instead of infinity: (6, 4, 5) by (2, 0, 5) is (3, 0, 1). An
// object under a parent flattened on one axis so gets a finite local value.
Vec3 DivideSafe(const Vec3& a, const Vec3& b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return Vec3(d(a.x, b.x), d(a.y, b.y), d(a.z, b.z));
}

// Setting a transform to what it already is moves nothing, so it keeps its stamp: followers that
// compare stamps (physics, the fader, the interface) then see nothing to do.
bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

SceneObject::~SceneObject() = default;

uint64_t SceneObject::latestTransformStamp() { return g_transformStamp; }

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  scene_->StructureChanged();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent. Under an inactive parent only the object's own flag
  // changes here, and nobody is told until that parent wakes.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Stopping here is enough for the whole subtree, since the children's state depends on this
  // object only through this value.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->StructureChanged();
  // Both marks last until the function returns, so a hook called below cannot have this object
  // destroyed immediately during the walk.
  const Mark told(*this, &SceneObject::inUse_);
  const Mark walking(*this, &SceneObject::walkingChildren_);
  // Parents hear first when waking, children first when going to sleep.
  if (now) scene_->ActivationChanged(*this, true);
  // The size is read again on each pass because hooks may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
  if (!now) scene_->ActivationChanged(*this, false);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)];
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Only cuts the link. The caller puts the object elsewhere and reports the structure change.
void SceneObject::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // IsChildOf also answers true for the object itself, so this refuses self-parenting too.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values have to be read before the link changes, as they are computed through the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_)
    DetachFromParent();
  else
    scene_->RemoveRoot(this);
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    scene_->AddRoot(this);
  scene_->StructureChanged();
  if (keepWorld) {
    if (newParent) {
      Quat pr = newParent->rotation();
      localRotation_ = Quat::Inverse(pr) * wr;
      localScale_ = DivideSafe(ws, newParent->lossyScale());
      // Undoes the parent's position, rotation and scale in that order. With an unrotated parent
      // at x = 10 and scale 2, world x = 14 becomes local x = 2.
      localPosition_ = DivideSafe(Quat::Inverse(pr) * (wp - newParent->position()), newParent->lossyScale());
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkMoved();
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int SceneObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The size no longer counts this object: among three siblings, index 5 becomes 2, the last
  // place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  scene_->StructureChanged();
}

// Takes the first child with a matching name at each level and never backtracks: with two children
// "a", "a/b" is sought under the first only. An empty path returns this object, and inactive
// children are found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

// --- transform

void SceneObject::MarkMoved() {
  MarkSubtreeMoved();
  // Ancestors get only a new subtree stamp, as they did not move themselves. If the counter is 10
  // and an object with one child moves, they get 11 and 12, and every ancestor's subtree stamp
  // becomes 12.
  for (SceneObject* p = parent_; p; p = p->parent_) p->subtreeStamp_ = g_transformStamp;
}

void SceneObject::MarkSubtreeMoved() {
  worldDirty_ = true;
  stamp_ = ++g_transformStamp;
  for (SceneObject* c : children_) c->MarkSubtreeMoved();
  subtreeStamp_ = g_transformStamp;  // the children's stamps came after this object's
}

void SceneObject::RefreshWorld() const {
  // A clean object has clean ancestors, because moving marks the whole subtree and refreshing
  // cleans parents first.
  if (!worldDirty_) return;
  if (parent_) {
    parent_->RefreshWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  MarkMoved();
}
void SceneObject::SetLocalRotation(const Quat& q) {
  // Normalized before comparing, because the normalized value is what gets stored.
  const Quat n = q.normalized();
  if (Same(n, localRotation_)) return;
  localRotation_ = n;
  MarkMoved();
}
void SceneObject::SetLocalScale(const Vec3& s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  MarkMoved();
}
void SceneObject::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  const Quat n = q.normalized();
  if (Same(p, localPosition_) && Same(n, localRotation_)) return;
  localPosition_ = p;
  localRotation_ = n;
  MarkMoved();
}

Vec3 SceneObject::position() const {
  RefreshWorld();
  return worldPosition_;
}
Quat SceneObject::rotation() const {
  RefreshWorld();
  return worldRotation_;
}
Vec3 SceneObject::lossyScale() const {
  RefreshWorld();
  return worldScale_;
}

void SceneObject::SetPosition(const Vec3& p) {
  if (parent_)
    SetLocalPosition(DivideSafe(Quat::Inverse(parent_->rotation()) * (p - parent_->position()), parent_->lossyScale()));
  else
    SetLocalPosition(p);
}

void SceneObject::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q); }

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void SceneObject::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void SceneObject::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned by the object's rotation but not multiplied by its scale.
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void SceneObject::Rotate(const Vec3& euler, bool worldSpace) {
  Quat q = Quat::Euler(euler);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
  RefreshWorld();
  return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, local);
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  RefreshWorld();
  return DivideSafe(Quat::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

// --- behaviours and messages

void SceneObject::Attach(std::unique_ptr<Behaviour> b, FrameHooks hooks) {
  Behaviour* raw = b.get();
  raw->object_ = this;
  behaviours_.push_back(std::move(b));
  scene_->RegisterBehaviour(raw, hooks);
}

void SceneObject::SendMessage(std::string_view message, const MessageValue& value) {
  // By index: a handler may add behaviours to this object, or remove it at once.
  const Handle self = handle();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i].get();
    if (!b->removed_) b->ReceiveMessage(message, value);
    // Once the handler has freed this object, its members must not be touched, not even for the
    // loop test.
    if (!HandleTable::Resolve(self)) return;
  }
}

void SceneObject::BroadcastMessage(std::string_view message, const MessageValue& value) {
  const Handle self = handle();
  SendMessage(message, value);
  // The handle is checked before children_ is read, since a handler at this level or below may
  // have freed this object.
  for (size_t i = 0; HandleTable::Resolve(self) && i < children_.size(); ++i)
    children_[i]->BroadcastMessage(message, value);
}

}  // namespace regolith
