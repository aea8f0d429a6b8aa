#pragma once
// Small presentation behaviours that make hits and scenes readable. Each sits on the object it
// acts on and owns nothing beyond its settings. Templates of effect objects (muzzle flashes,
// impacts) carry one of the self-removal behaviours, so whoever makes an instance never has to
// remove it.
#include "core/audio/audio_clip.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class AudioSource;
class Image;
class ParticleEffect;

// Removes its object `lifeTime` seconds of game time after its first frame.
class TimedObjectDestroyer : public Behaviour {
 public:
  float lifeTime = 10;  // seconds

  void Start() override;
};

// Removes its object once its particle effect has run: `lifeTime` seconds after the first frame,
// where 0 means the duration of the ParticleEffect on the same object (0 without one).
class DestroyParticle : public Behaviour {
 public:
  float lifeTime = 0;  // seconds

  void Start() override;
};

// A full-screen image that fades away: on its first frame the image (`im`, taken then) is made
// opaque keeping its colour, then loses kFadeSeconds' worth of alpha per frame until it is clear;
// the object is removed kLifeSeconds after its first frame.
class Fade_out : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 5;
  static constexpr float kLifeSeconds = 6;

  Ref<Image> im;

  void Start() override;
};

// Keeps its object in view: registers it with the scene's obstruction fader on the first frame
// (what stands between the camera and it is faded) and unregisters it when it goes.
class FadeToMe : public Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;
};

// A panel that shows and hides itself; meant for interface buttons.
class PlanetsUI : public Behaviour {
 public:
  void Show();
  void Hide();
};

// Plays `OnBirthSound` on the AudioSource of its object in every frame in which `emitter`'s
// particle count grew: several births in one frame give one sound, and a sound still playing
// starts again from the beginning. Silent while the count stays or falls.
class ParticleSound : public Behaviour {
 public:
  AudioClipPtr OnBirthSound;
  Ref<ParticleEffect> emitter;
  int particleNum = 0;  // the count seen in the previous frame

  void Start() override;
  void Update() override;

 private:
  AudioSource* source_ = nullptr;
};

// Kept for the scenes that carry it; does nothing.
class CheckSiblingIndexChanger : public Behaviour {};

}  // namespace regolith
