/*
 * Passes each call to the TweenSystem of the object's scene, looked up afresh each time. When the
 * scene has none, starting a tween gives an empty handle, whose chained calls do nothing, so
 * callers need not test for it.
 */
#include "core/tween/tweens.h"

#include <string>

#include "core/log/log.h"

namespace regolith {

namespace {

TweenSystem* SystemOf(Scene& scene, const std::string& objectName) {
  TweenSystem* s = scene.GetSystem<TweenSystem>();
  if (!s) Log::Warning("Tweens: the scene has no TweenSystem; the tween of '" + objectName + "' does not run");
  return s;
}

}  // namespace

Tween Tweens::Move(SceneObject& object, const Vec3& target, float duration) {
  auto* s = SystemOf(object.scene(), object.name);
  return s ? s->Move(object, target, duration) : Tween{};
}

Tween Tweens::MoveY(SceneObject& object, float height, float duration) {
  auto* s = SystemOf(object.scene(), object.name);
  return s ? s->MoveY(object, height, duration) : Tween{};
}

Tween Tweens::Float(Behaviour& owner, float from, float to, float duration, std::function<void(float)> setter) {
  // The behaviour itself, not its object, becomes the owner: the tween ends when the behaviour
  // goes away, and Kill must be given the behaviour to find it.
  auto* s = SystemOf(owner.scene(), owner.gameObject().name);
  return s ? s->Float(owner, from, to, duration, std::move(setter)) : Tween{};
}

Tween Tweens::Float(SceneObject& owner, float from, float to, float duration, std::function<void(float)> setter) {
  auto* s = SystemOf(owner.scene(), owner.name);
  return s ? s->Float(owner, from, to, duration, std::move(setter)) : Tween{};
}

void Tweens::Kill(SceneObject& target) {
  // No warning here: without a system there is no tween to end.
  if (auto* s = target.scene().GetSystem<TweenSystem>()) s->KillAll(target);
}

void Tweens::Kill(Behaviour& target) {
  if (auto* s = target.scene().GetSystem<TweenSystem>()) s->KillAll(target);
}

}  // namespace regolith
