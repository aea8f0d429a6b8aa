#include "content/sounds.h"

#include <cmath>
#include <cstdint>

#include "core/audio/audio_source.h"
#include "core/math/mathf.h"

namespace regolith {

namespace {

// Repeatable white noise in -1..1: the same sound every run.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 22695477u;
};

}  // namespace

const std::shared_ptr<AudioClip>& DoorSlideSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    Noise noise;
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
    Noise noise;
    float low = 0;
    return AudioClip::Synth("Footstep", 0.12f, [noise, low](float t) mutable {
      const float envelope = std::exp(-t * 40);
      low += (noise.Next() - low) * 0.25f;
      return 0.8f * envelope * low;
    });
  }();
  return clip;
}

void Footsteps::Awake() { onMessage("_AudioStep", &Footsteps::_AudioStep); }

void Footsteps::_AudioStep() {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(FootstepSound(), volume);
}

}  // namespace regolith
