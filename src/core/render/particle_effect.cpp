#include "core/render/particle_effect.h"

#include <cmath>

#include "core/render/render_world.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {
constexpr float kTimeSlack = 1e-5f;  // frame times summed in floats fall short of round numbers

uint32_t NextEffectSeed() {
  static uint32_t counter = 0;
  return 0x9e3779b9u * ++counter;  // reproducible from run to run
}
}  // namespace

ParticleEffect::ParticleEffect() : rng_(NextEffectSeed()) {}

void ParticleEffect::Play() {
  if (emitting_) return;
  emitting_ = true;
  time_ = 0;
  owed_ = 0;
  Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
  if (count <= 0) return;
  const SceneObject& o = transform();
  const Vec3 origin = o.position();
  const Quat rot = o.rotation();
  const float cosSpread = std::cos(Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around forward.
    const float cosTheta = rng_.Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = rng_.Range(0.0f, 2.0f * Mathf::kPI);
    const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle p;
    p.position = origin;
    p.velocity = rot * local * startSpeed;
    p.lifetime = startLifetime;
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0) return;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter: swap the last one in
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  // Emit for the part of this step inside the cycle; a looping effect starts the next cycle.
  const float inCycle = Mathf::Min(dt, Mathf::Max(duration - time_, 0.0f));
  time_ += dt;
  owed_ += emissionRate * inCycle;
  const int n = static_cast<int>(owed_ + kTimeSlack);
  owed_ -= static_cast<float>(n);
  Emit(n);
  if (time_ + kTimeSlack < duration) return;
  if (loop && duration > 0) {
    time_ = std::fmod(Mathf::Max(time_ - duration, 0.0f), duration);
    owed_ += emissionRate * time_;
    Emit(burst);
  } else {
    emitting_ = false;
  }
}

void ParticleEffect::OnEnable() {
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::AddOnce(w->effects_, this);
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::RemoveFrom(w->effects_, this);
  Stop(true);
}

}  // namespace regolith
