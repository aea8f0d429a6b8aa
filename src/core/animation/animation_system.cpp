#include "core/animation/animation_system.h"

#include <algorithm>

#include "core/animation/anim_controller.h"
#include "core/scene/time.h"

namespace regolith {

void AnimationSystem::Register(AnimController* c) {
  if (!c || c->system_ == this) return;
  if (c->system_) c->system_->Unregister(c);
  c->system_ = this;
  c->systemSlot_ = controllers_.size();
  controllers_.push_back(c);
}

void AnimationSystem::Unregister(AnimController* c) {
  if (!c || c->system_ != this) return;
  const size_t slot = c->systemSlot_;
  c->system_ = nullptr;
  if (stepping_) {
    // Receivers of events may disable or remove controllers while the list is walked.
    controllers_[slot] = nullptr;
    ++holes_;
    return;
  }
  controllers_[slot] = controllers_.back();
  if (controllers_[slot]) controllers_[slot]->systemSlot_ = slot;
  controllers_.pop_back();
}

void AnimationSystem::Step(Scene& /*scene*/) {
  const float dt = Time::deltaTime();
  stepping_ = true;
  // Controllers registered during the step (new objects) start next frame.
  const size_t n = controllers_.size();
  for (size_t i = 0; i < n; ++i)
    if (AnimController* c = controllers_[i]) c->Evaluate(dt);
  stepping_ = false;
  if (holes_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < controllers_.size(); ++r) {
    if (!controllers_[r]) continue;
    controllers_[r]->systemSlot_ = w;
    controllers_[w++] = controllers_[r];
  }
  controllers_.resize(w);
  holes_ = 0;
}

}  // namespace regolith
