#pragma once
// ParticleEffect: a simple CPU particle emitter (muzzle flashes, impacts, dust). From Play it
// emits for `duration` seconds (`burst` particles at once at the start of each cycle, then
// `emissionRate` per second), starting again while `loop` is set. Particles leave the object's
// world position along its forward axis, spread within `spreadAngle` degrees, at `startSpeed`,
// fall with `gravity`, and die after `startLifetime`; they live in world space, in one
// contiguous array, so moving the object does not drag them along.
//
// The scene's RenderWorld simulates enabled effects in the Render phase on game time (paused
// with the game). isPlaying stays true while the effect emits or any particle is alive. With
// playOnAwake the effect plays each time it becomes enabled on an active object; disabling
// stops it and clears its particles. Without a RenderWorld nothing is simulated.
#include <cstdint>
#include <vector>

#include "core/math/color.h"
#include "core/math/rng.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace regolith {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
};

class ParticleEffect : public Behaviour {
 public:
  float duration = 1.0f;  // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second while emitting
  int burst = 0;               // particles at the start of each cycle
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.1f;
  Color color = Color::white();
  float spreadAngle = 25.0f;  // degrees around the forward axis
  Vec3 gravity;               // units per second squared
  int maxParticles = 1000;

  ParticleEffect();

  void Play();                    // starts a new cycle unless it is emitting already
  void Stop(bool clear = false);  // stops emitting; live particles run out unless cleared
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  // One simulation step; RenderWorld calls it every Render phase.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  float time_ = 0;
  float owed_ = 0;  // fraction of a particle carried to the next step
  bool emitting_ = false;
  Rng rng_;  // its own generator: effects never disturb the game's seeded draws
};

}  // namespace regolith
