#include "content/sounds.h"

#include <cmath>
#include <cstdint>

#include "core/audio/audio_source.h"
#include "core/math/mathf.h"

namespace regolith {

const std::shared_ptr<AudioClip>& DoorSlideSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(22695477u);
    float low = 0;
    return AudioClip::Synth("DoorSlide", 0.55f, [noise, low](float t) mutable {
      const float envelope = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.55f));
      low += (noise.Next() - low) * 0.08f;  // a soft low-passed hiss
      const float rumble = 0.3f * std::sin(2 * Mathf::kPI * 55 * t);
      return 0.5f * envelope * (low * 1.6f + rumble);
    });
  }();
  return clip;
}

const std::shared_ptr<AudioClip>& FootstepSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(22695477u);
    float low = 0;
    return AudioClip::Synth("Footstep", 0.12f, [noise, low](float t) mutable {
      const float envelope = std::exp(-t * 40);
      low += (noise.Next() - low) * 0.25f;
      return 0.8f * envelope * low;
    });
  }();
  return clip;
}

// --- the player's weapons

const std::shared_ptr<AudioClip>& SwordSwingSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(22695477u);
    float band = 0, low = 0;
    return AudioClip::Synth("SwordSwing", 0.3f, [noise, band, low](float t) mutable {
      // A rising, then falling whoosh: noise through a moving band.
      const float envelope = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.3f));
      const float n = noise.Next();
      low += (n - low) * (0.05f + 0.25f * envelope);
      band += (low - band) * 0.5f;
      return 0.7f * envelope * envelope * (low - band) * 3;
    });
  }();
  return clip;
}

namespace {

// A shot: a sharp noise burst over a falling thump, `seconds` long.
std::shared_ptr<AudioClip> Shot(const char* name, float seconds, float thumpHz, float decay) {
  SoundNoise noise(22695477u);
  float low = 0;
  return AudioClip::Synth(name, seconds, [noise, low, thumpHz, decay](float t) mutable {
    const float envelope = std::exp(-t * decay);
    low += (noise.Next() - low) * 0.45f;
    const float thump = std::sin(2 * Mathf::kPI * thumpHz * t * (1 - t * 2)) * std::exp(-t * decay * 0.6f);
    return 0.8f * envelope * (low * 0.9f + thump * 0.6f);
  });
}

}  // namespace

const std::shared_ptr<AudioClip>& PistolShotSound() {
  static const std::shared_ptr<AudioClip> clip = Shot("PistolShot", 0.35f, 90, 18);
  return clip;
}

const std::shared_ptr<AudioClip>& RifleShotSound() {
  static const std::shared_ptr<AudioClip> clip = Shot("RifleShot", 0.16f, 120, 30);
  return clip;
}

// --- the interface

const std::shared_ptr<AudioClip>& GoalTickSound() {
  static const std::shared_ptr<AudioClip> clip = AudioClip::Synth("GoalTick", 0.45f, [](float t) {
    // A fifth up after a short first note; each note rings out quickly, with a soft octave above.
    const bool second = t >= 0.12f;
    const float start = second ? 0.12f : 0;
    const float hz = second ? 1320.0f : 880.0f;
    const float local = t - start;
    const float envelope = std::exp(-local * (second ? 9.0f : 22.0f)) * Mathf::Clamp01(local / 0.004f);
    const float phase = 2 * Mathf::kPI * hz * local;
    return 0.45f * envelope * (std::sin(phase) + 0.25f * std::sin(2 * phase));
  });
  return clip;
}

void Footsteps::Awake() { onMessage("_AudioStep", &Footsteps::_AudioStep); }

void Footsteps::_AudioStep() {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(FootstepSound(), volume);
}

}  // namespace regolith
