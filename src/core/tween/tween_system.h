#pragma once
// TweenSystem: timed value changes on game time (Time::deltaTime). It owns every running tween
// in one contiguous list and advances them in the Tween phase: a tween waits its delay, then
// moves its value from where it was at that moment to the target over its duration with its
// ease, and on the last step lands exactly on the target and calls its completion callback
// once. A tween whose target (the moved object, or the owner of a Float tween) has been removed
// ends silently: no callback. Tweens keep running while their object is inactive.
//
// A tween started during a frame first advances in the next frame's Tween phase, so it ends
// `delay + duration` seconds of game time after it was started. Game code starts tweens through
// the Tweens helpers (tweens.h); Tween is the handle they return.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/object.h"
#include "core/scene/scene.h"
#include "core/tween/ease.h"

namespace regolith {

class TweenSystem;

// Handle to one tween: set its ease, delay and completion callback right after starting it
// (they may be changed until it ends), or end it early. On a tween that has ended, or on an
// empty handle, every operation does nothing. Valid while its scene exists.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> fn);
  // The callback runs only if `owner` (e.g. the behaviour whose member it calls) still exists.
  Tween& OnComplete(const Object& owner, std::function<void()> fn);
  // Ends the tween where it stands, without its callback.
  void Kill();
  bool isActive() const;
  uint64_t id() const { return id_; }

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}

  TweenSystem* system_ = nullptr;
  uint64_t id_ = 0;
};

class TweenSystem : public System {
 public:
  // Moves the object's world position to `target`.
  Tween Move(SceneObject& object, const Vec3& target, float duration);
  // Moves the object's world height (y) to `height`; x and z stay free for others to change.
  Tween MoveY(SceneObject& object, float height, float duration);
  // Calls setter with the eased value from `from` to `to` each frame; `owner` bounds its life.
  Tween Float(const Object& owner, float from, float to, float duration, std::function<void(float)> setter);

  // Ends every tween whose target is `target`, silently.
  void KillAll(const Object& target);
  size_t activeCount() const;

  static constexpr FramePhase kPhase = FramePhase::Tween;
  void Step(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  friend class Tween;
  enum class Kind : uint8_t { Move, MoveY, Float };
  struct Slot {
    uint64_t id = 0;
    Kind kind = Kind::Move;
    Ease ease = Ease::QuadOut;
    bool started = false;
    bool dead = false;
    Handle target;         // moved object, or owner of a Float tween
    Handle callbackOwner;  // null: the callback has no owner to outlive
    int64_t createdFrame = 0;
    double elapsed = 0;  // game seconds since the tween was first advanced, delay included
    float delay = 0;
    float duration = 0;
    Vec3 from, to;  // Float uses x
    std::function<void(float)> setter;
    std::function<void()> onComplete;
  };

  Tween Add(Slot slot);
  Slot* Find(uint64_t id);
  const Slot* Find(uint64_t id) const;
  static void Apply(Slot& s, Object& target, float eased, bool done);

  std::vector<Slot> tweens_;
  std::vector<Slot> added_;  // started since the last Step; merged at its start
  uint64_t nextId_ = 1;
};

}  // namespace regolith
