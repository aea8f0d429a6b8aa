#pragma once
// Tweens: game code's way to start timed moves and value changes. Each helper finds the
// TweenSystem of the target's scene and returns the tween's handle, on which the ease (default
// QuadOut), a delay and a completion callback are set:
//
//   Tweens::Move(*camera, goal, 2.0f).OnComplete(*this, [this] { ChangeLevelComplete(); });
//   Tweens::Float(*this, 1, 0, 1.0f, [label](float a) { label->SetAlpha(a); }).SetDelay(0.5f);
//
// Without a TweenSystem on the scene nothing moves: a warning is logged and an empty handle
// returned.
#include <functional>

#include "core/tween/tween_system.h"

namespace regolith {

class Tweens {
 public:
  static Tween Move(SceneObject& object, const Vec3& target, float duration);
  static Tween MoveY(SceneObject& object, float height, float duration);
  static Tween Float(Behaviour& owner, float from, float to, float duration, std::function<void(float)> setter);
  static Tween Float(SceneObject& owner, float from, float to, float duration, std::function<void(float)> setter);
  // Ends every tween of `target` silently.
  static void Kill(SceneObject& target);
  static void Kill(Behaviour& target);
};

}  // namespace regolith
