/*
 * Keeps tweens as slots that handles reach by id, and advances them once per Step. New slots wait
 * in added_ until the next Step merges them into tweens_; ending a tween only sets its dead flag,
 * and the end of Step erases the flagged slots. That split lets setters and callbacks start or
 * kill tweens while the loop runs. Handle methods look their slot up on each call, so they turn
 * into no-ops once the tween has ended.
 */
#include "core/tween/tween_system.h"

#include <algorithm>

#include "core/scene/time.h"

namespace regolith {

namespace {
// Game time is summed from float frame times; a step that falls short of a boundary by
// rounding alone still reaches it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// --- handle

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = system_ ? system_->Find(id_) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* s = system_ ? system_->Find(id_) : nullptr) {
    // Progress is elapsed minus delay, so changing the delay after the start would make the value
    // jump; it is ignored from then on.
    if (!s->started) s->delay = seconds > 0 ? seconds : 0;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* s = system_ ? system_->Find(id_) : nullptr) {
    s->onComplete = std::move(fn);
    // Clears an owner set by an earlier call, which would otherwise still decide whether this
    // callback runs.
    s->callbackOwner = Handle{};
  }
  return *this;
}

Tween& Tween::OnComplete(const Object& owner, std::function<void()> fn) {
  if (auto* s = system_ ? system_->Find(id_) : nullptr) {
    s->onComplete = std::move(fn);
    s->callbackOwner = owner.handle();
  }
  return *this;
}

void Tween::Kill() {
  if (auto* s = system_ ? system_->Find(id_) : nullptr) {
    s->dead = true;
    s->onComplete = nullptr;
  }
}

bool Tween::isActive() const { return system_ && system_->Find(id_) != nullptr; }

// --- system

Tween TweenSystem::Add(Slot slot) {
  // Ids start at 1 and are not reused, so 0 can mean an empty handle and an old handle cannot
  // reach a newer tween.
  slot.id = nextId_++;
  slot.createdFrame = Time::frameCount();
  if (slot.duration < 0) slot.duration = 0;
  added_.push_back(std::move(slot));
  return Tween(this, added_.back().id);
}

Tween TweenSystem::Move(SceneObject& object, const Vec3& target, float duration) {
  Slot s;
  s.kind = Kind::Move;
  s.target = object.handle();
  s.to = target;
  s.duration = duration;
  return Add(std::move(s));
}

Tween TweenSystem::MoveY(SceneObject& object, float height, float duration) {
  Slot s;
  s.kind = Kind::MoveY;
  s.target = object.handle();
  s.to = Vec3(0, height, 0);
  s.duration = duration;
  return Add(std::move(s));
}

Tween TweenSystem::Float(const Object& owner, float from, float to, float duration, std::function<void(float)> setter) {
  Slot s;
  s.kind = Kind::Float;
  s.target = owner.handle();
  s.from = Vec3(from, 0, 0);
  s.to = Vec3(to, 0, 0);
  s.duration = duration;
  s.setter = std::move(setter);
  return Add(std::move(s));
}

TweenSystem::Slot* TweenSystem::Find(uint64_t id) {
  if (id == 0) return nullptr;
  for (auto* list : {&tweens_, &added_})
    for (Slot& s : *list)
      if (s.id == id) return s.dead ? nullptr : &s;
  return nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(uint64_t id) const { return const_cast<TweenSystem*>(this)->Find(id); }

void TweenSystem::KillAll(const Object& target) {
  const Handle h = target.handle();
  for (auto* list : {&tweens_, &added_})
    for (Slot& s : *list)
      if (s.target == h) {
        s.dead = true;
        s.onComplete = nullptr;
      }
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const Slot& s : *list)
      if (!s.dead) ++n;
  return n;
}

void TweenSystem::Apply(Slot& s, Object& target, float eased, bool done) {
  switch (s.kind) {
    case Kind::Move: {
      auto& o = static_cast<SceneObject&>(target);
      // The last step writes the target itself, as interpolating at 1 could miss it by rounding.
      o.SetPosition(done ? s.to : Vec3::LerpUnclamped(s.from, s.to, eased));
      break;
    }
    case Kind::MoveY: {
      auto& o = static_cast<SceneObject&>(target);
      Vec3 p = o.position();
      p.y = done ? s.to.y : Mathf::LerpUnclamped(s.from.y, s.to.y, eased);
      o.SetPosition(p);
      break;
    }
    case Kind::Float:
      if (s.setter) s.setter(done ? s.to.x : Mathf::LerpUnclamped(s.from.x, s.to.x, eased));
      break;
  }
}

void TweenSystem::Step(Scene& /*scene*/) {
  for (Slot& s : added_) tweens_.push_back(std::move(s));
  added_.clear();

  const double dt = Time::deltaTime();
  const int64_t frame = Time::frameCount();
  // Setters and callbacks may start tweens (they go to added_) or kill some (a flag), so
  // tweens_ never reallocates inside this loop.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Slot& s = tweens_[i];
    // A tween added earlier in this same frame is already merged here, but skips this step.
    if (s.dead || s.createdFrame == frame) continue;
    Object* target = HandleTable::Resolve(s.target);
    if (!target) {
      s.dead = true;  // its object went away: end without a word
      continue;
    }
    s.elapsed += dt;
    if (s.elapsed + kTimeSlack < s.delay) continue;
    if (!s.started) {
      s.started = true;
      // The start position is read only now, after the delay, so moves made by others while it
      // waited are respected. A Float tween got its start value when it was added.
      if (s.kind != Kind::Float) s.from = static_cast<SceneObject*>(target)->position();
    }
    const double run = s.elapsed - s.delay;
    // With delay 0.5, duration 1 and steps of 0.25, the second step starts the tween at run 0 and
    // the sixth, at elapsed 1.5, ends it. A zero duration ends it on the step it starts, which
    // also avoids the division below.
    const bool done = s.duration <= 0 || run + kTimeSlack >= s.duration;
    const float eased = done ? 1.0f : EaseValue(s.ease, static_cast<float>(run / s.duration));
    Apply(s, *target, eased, done);
    if (!done || s.dead) continue;  // a setter may have killed its own tween
    s.dead = true;
    // Moved out before the call because KillAll clears onComplete even on dead slots, which would
    // destroy the function while it runs.
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    const bool ownerAlive = !s.callbackOwner || HandleTable::Resolve(s.callbackOwner);
    if (callback && ownerAlive) callback();
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Slot& s) { return s.dead; }), tweens_.end());
}

void TweenSystem::OnSceneUnloading(Scene& /*scene*/) {
  tweens_.clear();
  added_.clear();
}

}  // namespace regolith
