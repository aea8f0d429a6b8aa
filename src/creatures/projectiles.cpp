#include "creatures/projectiles.h"

#include <algorithm>

#include "core/audio/audio_source.h"
#include "core/scene/time.h"

namespace regolith {

namespace {

// TurretBullet2 bursts when it has come down to this height.
constexpr float kGroundBurstHeight = 1.5f;

// The four ways the shots of a volley bend, in degrees per frame at `frameRate` (x, y, z); a
// positive x pitches the nose down, so the shots arc toward the ground, each its own way.
std::array<Quat, 4> VolleyTurns(float f) {
  return {Quat::Euler(0.9f * f, -0.05f * f, 0), Quat::Euler(0.85f, 0.1f * f, 0), Quat::Euler(0.6f * f, 0, 0),
          Quat::Euler(1 * f, 0.03f * f, 0)};
}

void RemoveWithTrail(Behaviour& bullet, Ref<SceneObject>& trail) {
  Scene& scene = bullet.scene();
  if (SceneObject* t = trail.get()) scene.Destroy(t);
  scene.Destroy(&bullet.gameObject());
}

}  // namespace

void BurstBullet(Behaviour& bullet, const AudioClipPtr& sound, SceneObject* shooter, TemplateId impact) {
  if (sound && shooter)
    if (auto* source = shooter->GetComponent<AudioSource>()) source->PlayOneShot(sound);
  if (impact) bullet.scene().Instantiate(impact, bullet.transform().position(), bullet.transform().rotation());
}

// --- StraightBullet (TurretBullet, BotBullet)

void StraightBullet::Update() {
  if (target) {
    aimed_ = true;
  } else if (aimed_) {
    Dest();  // what it flew at is gone
    return;
  }
  SceneObject& self = transform();
  const float dt = Time::deltaTime();
  self.SetPosition(self.position() - self.right() * (dt * static_cast<float>(speed)));
  time += dt;
  if (time > lifeTime) {
    Dest();
    return;
  }
  if (target && Vec3::Distance(self.position(), target->position()) < burstDistance_) {
    BurstBullet(*this, expAudio, bot.get(), exp);
    Dest();
  }
}

void StraightBullet::Dest() { RemoveWithTrail(*this, child); }

// --- TurretBullet2

void TurretBullet2::Awake() { qs = VolleyTurns(1); }

void TurretBullet2::Update() {
  if (target) {
    aimed_ = true;
  } else if (aimed_) {
    Dest();
    return;
  }
  SceneObject& self = transform();
  const float dt = Time::deltaTime();
  qs = VolleyTurns(dt * static_cast<float>(frameRate));
  self.SetPosition(self.position() + self.forward() * (dt * static_cast<float>(speed)));
  self.SetRotation(self.rotation() * qs[static_cast<size_t>(std::clamp(n, 0, 3))]);
  time += dt;
  if (time > lifeTime) {
    Dest();
    return;
  }
  if (target && self.position().y <= kGroundBurstHeight) {
    BurstBullet(*this, expAudio, bot.get(), exp);
    Dest();
  }
}

void TurretBullet2::Dest() { RemoveWithTrail(*this, child); }

}  // namespace regolith
