#pragma once
// The two showcase turrets: started by a key, each aims at one fixed target object and fires
// cosmetic projectiles at it (projectiles.h); they deal no damage. Each sits on its turret's
// object, whose sound source plays their turning and shot sounds, and owns nothing but its
// settings and timers; the head, holder, muzzle points and target are parts of the scene.
//
//   TurretController   (key F, then for good) turns its head at 120 degrees a second and, once it
//                      points at the target, fires a TurretBullet every 1.3 s from its two
//                      muzzles in turn; the first shot leaves the frame it is aimed.
//   TurretController2  (key K, each press one volley) turns its head at 170 degrees a second,
//                      then raises its barrel holder at 60, and fires a volley of four
//                      TurretBullet2 shots 0.3 s apart, numbered 0-3, which arc to the ground.
//
// The model axes: TurretController's head points its local +x at the target (its goal is the
// look rotation turned -90 degrees about y); TurretController2's head points its local -y
// (turned -90 degrees about x), and its holder is raised by a local turn of -30 degrees about x.
#include <array>

#include "core/audio/audio_clip.h"
#include "core/math/quat.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class AudioSource;

class TurretController : public Behaviour {
 public:
  static constexpr float speedRotation = 120;  // degrees per second
  static constexpr float fireInterval = 1.3f;  // seconds between shots

  Ref<SceneObject> head;
  Ref<SceneObject> target;
  std::array<Ref<SceneObject>, 2> muzzles;  // shots leave from each in turn
  AudioClipPtr rotAudio;                    // while turning
  AudioClipPtr shotAudio;
  TemplateId muzzle, bullet, trail, impact;  // flash, projectile (a TurretBullet), trail, burst

  float timerAudio = 2;
  float timerShot = 2;  // at or past fireInterval: the first shot leaves as soon as it is aimed
  bool trash = true;    // inactive until the key
  bool currentShot = false;
  int shotsFired = 0;  // since the turret was made

  void Start() override;
  void Update() override;
  void Shoot();

 private:
  Ref<AudioSource> audio_;
};

class TurretController2 : public Behaviour {
 public:
  static constexpr float speedRotation = 170;  // head, degrees per second
  static constexpr float speedRotation2 = 60;  // holder
  static constexpr float fireInterval = 0.3f;
  static constexpr int kVolley = 4;  // shots a volley

  Ref<SceneObject> head;
  Ref<SceneObject> holder;  // the barrel holder, raised in its local frame
  Ref<SceneObject> target;
  std::array<Ref<SceneObject>, 2> muzzles;
  AudioClipPtr rotAudio;
  AudioClipPtr shotAudio;
  TemplateId muzzle, bullet, trail, impact;  // the projectile carries a TurretBullet2

  float timerAudio = 2;
  float timerShot = 0.3f;
  bool wasShoot = false;  // the volley is complete
  bool act = false;       // inactive until the key
  bool currentShot = false;
  int shots = 0;       // the next shot's number in its volley, 0-3 (each key press starts again)
  int shotsFired = 0;  // since the turret was made

  void Start() override;
  void Update() override;
  void Shoot();

 private:
  Ref<AudioSource> audio_;
};

}  // namespace regolith
