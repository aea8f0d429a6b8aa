#pragma once
// The cosmetic projectiles that defences and armed bots fire: they fly, burst on arrival (an
// impact effect and its sound from the shooter) and remove themselves with their trail. They deal
// no damage; a turret's damage is dealt by the turret itself.
//
//   TurretBullet  flies along its own -x axis at 45 units/s for at most 1 s and bursts within 1.7
//                 units of its target.
//   BotBullet     the same flight at 25 units/s for `lifeTime` (1.5 s), bursting within 2.2.
//   TurretBullet2 flies along its own forward axis at `speed` for at most 3 s, bending each frame
//                 by the turn of its number in the volley, and bursts when it comes down to 1.5.
// A bullet whose target is gone (removed from the scene) is removed at once.
#include <array>

#include "core/audio/audio_clip.h"
#include "core/math/quat.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

// The layout TurretBullet and BotBullet share, and their flight.
class StraightBullet : public Behaviour {
 public:
  int speed = 45;  // units per second
  float lifeTime = 1;
  float time = 0;
  Ref<SceneObject> child;  // the trail, removed with the bullet
  TemplateId exp;          // the impact effect
  Ref<SceneObject> target;
  AudioClipPtr expAudio;  // the impact's sound, played by the shooter
  Ref<SceneObject> bot;   // the shooter

  void Update() override;
  void Dest();

 protected:
  explicit StraightBullet(int speed_, float lifeTime_, float burstDistance)
      : speed(speed_), lifeTime(lifeTime_), burstDistance_(burstDistance) {}

 private:
  float burstDistance_;
  bool aimed_ = false;  // a target was given (so its loss ends the flight)
};

class TurretBullet : public StraightBullet {
 public:
  TurretBullet() : StraightBullet(45, 1, 1.7f) {}
};

class BotBullet : public StraightBullet {
 public:
  BotBullet() : StraightBullet(25, 1.5f, 2.2f) {}
};

class TurretBullet2 : public Behaviour {
 public:
  int speed = 25;
  float lifeTime = 3;
  float time = 0;
  Ref<SceneObject> child;
  TemplateId exp;
  Ref<SceneObject> target;
  AudioClipPtr expAudio;
  Ref<SceneObject> bot;
  std::array<Quat, 4> qs{};
  int n = 0;  // the shot's number in its volley: which turn of `qs` it takes
  int frameRate = 60;

  void Awake() override;
  void Update() override;
  void Dest();

 private:
  bool aimed_ = false;
};

// Plays the impact: its sound on the shooter's sound source and its effect where the bullet is.
void BurstBullet(Behaviour& bullet, const AudioClipPtr& sound, SceneObject* shooter, TemplateId impact);

}  // namespace regolith
