#pragma once
// The player's hits and what shows them. ShootScript is on the player object: it follows the
// weapon in hand (its sound, muzzle flash, projectile and reach) and makes every hit of the
// player's combat: the flash at the muzzle, a cosmetic projectile, the sound and, when the
// target is within reach, the damage, dealt at once. PistolBullet flies such a projectile at its
// target (it only shows the shot). SwordHit reports a blade's collider touching a target's.
#include <string>
#include <utility>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"
#include "items/item.h"

namespace regolith {

class AudioSource;
class Collider;
class MenuScript;
class PlayerControl;
class PlayerStats;

class ShootScript : public Behaviour {
 public:
  // Reach without a weapon, and how far beyond a weapon's reach a hit still lands.
  static constexpr float kBareHandReach = 0.7f;
  static constexpr float kReachMargin = 0.5f;
  // Every hit that lands deals a whole number of points in [kLeastDamage, kMostDamage].
  static constexpr int kLeastDamage = 15;
  static constexpr int kMostDamage = 34;

  Ref<AudioSource> audio;
  Ref<PlayerStats> stats;
  ItemPtr weapon;           // the Equipment in hand, or none
  Ref<MenuScript> menu;     // of the object tagged "Menu", when there is one
  AudioClipPtr clip;        // the weapon's sound
  AudioClipPtr kickSound;   // scene data: the sound of a blow with the empty hand (a kick)
  TemplateId effect;        // the weapon's muzzle flash
  TemplateId bullet;        // the weapon's projectile
  Ref<SceneObject> muzzle;  // where flashes and projectiles appear (scene data; guns set their own)
  float fireDist = kBareHandReach;
  Ref<SceneObject> muzzlePistol, muzzleMachine;  // scene data
  // Scene data: the weapons' sounds by the clip names the items give (`Equipment::audioClip`).
  std::vector<std::pair<std::string, AudioClipPtr>> sounds;

  void Start() override;
  // Follows the weapon in hand; subscribed to the stats' onStatsUpdate.
  void UpdateWeapon();
  // One hit at `enemy` (or at nothing: then only the flash, projectile and sound).
  void Fire(SceneObject* enemy);
  // Whether `enemy` is alive and nearer than the weapon's reach plus the margin.
  bool CheckDistToEnemy(const SceneObject* enemy) const;

 private:
  AudioClipPtr SoundNamed(const std::string& name) const;
};

class PistolBullet : public Behaviour {
 public:
  // Above a creature's origin the projectile aims at: worms, and the creatures whose sensor
  // names them "Small" or "Big".
  static constexpr float kWormAim = 1;
  static constexpr float kSmallAim = 1.4f;
  static constexpr float kBigAim = 3;
  // Within this of its aim the projectile has arrived; it goes this long after.
  static constexpr float kArrival = 1;
  static constexpr float kLingerSeconds = 1;

  float speed = 20;  // units per second
  Ref<SceneObject> target;

  void Update() override;

 private:
  // Where on `target` to aim, worked out when the target is first seen (not every frame).
  void TakeAim();
  Ref<SceneObject> aimedAt_;
  Vec3 aimOffset_;
  bool leaving_ = false;
};

class SwordHit : public Behaviour {
 public:
  CallbackList onIntersectChecking;  // per frame while a target is watched
  CallbackList onIntersect;          // once per start, on contact
  Ref<Collider> targetCollider;
  Ref<PlayerControl> player;
  Ref<Collider> collider;

  void Start() override;
  void Update() override;
  void StartTargetChecking(SceneObject* target);
  void StopTargetChecking();
  // The contact test: the blade's and the target's world boxes overlap (touching counts).
  void CheckIntersect();
};

}  // namespace regolith
