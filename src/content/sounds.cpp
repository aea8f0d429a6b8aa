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

// --- blows, hits and deaths

namespace {

// A sine at `hz` for time t, with its phase given by the frequency's integral so that a sweeping
// pitch stays smooth: `hz` at t = 0 moving linearly to `hzEnd` at `seconds`.
float Sweep(float t, float hz, float hzEnd, float seconds) {
  const float slope = (hzEnd - hz) / seconds;
  return std::sin(2 * Mathf::kPI * (hz * t + 0.5f * slope * t * t));
}

// A buzzy voice (a sine folded toward a square) sweeping from `hz` to `hzEnd`, with noise in it:
// grunts, screeches and growls.
std::shared_ptr<AudioClip> Voice(const char* name, float seconds, float hz, float hzEnd, float roughness,
                                 uint32_t seed) {
  SoundNoise noise(seed);
  float low = 0;
  return AudioClip::Synth(name, seconds, [noise, low, seconds, hz, hzEnd, roughness](float t) mutable {
    const float attack = Mathf::Clamp01(t / 0.02f);
    const float envelope = attack * (1 - Mathf::Clamp01(t / seconds)) * (1 - Mathf::Clamp01(t / seconds));
    const float tone = std::tanh(3 * Sweep(t, hz, hzEnd, seconds));
    low += (noise.Next() - low) * 0.3f;
    return 0.6f * envelope * (tone * (1 - roughness) + low * roughness * 2);
  });
}

}  // namespace

const std::shared_ptr<AudioClip>& KickSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(22695477u);
    float low = 0;
    return AudioClip::Synth("Kick", 0.2f, [noise, low](float t) mutable {
      low += (noise.Next() - low) * 0.15f;
      return 0.9f * std::exp(-t * 22) * (Sweep(t, 110, 50, 0.2f) * 0.8f + low * 0.8f);
    });
  }();
  return clip;
}

const std::shared_ptr<AudioClip>& PlayerHurtSound() {
  static const std::shared_ptr<AudioClip> clip = Voice("PlayerHurt", 0.25f, 180, 120, 0.25f, 2891336453u);
  return clip;
}

const std::shared_ptr<AudioClip>& PlayerDeathSound() {
  static const std::shared_ptr<AudioClip> clip = Voice("PlayerDeath", 1.1f, 170, 55, 0.35f, 2891336453u);
  return clip;
}

const std::shared_ptr<AudioClip>& CreatureHurtSound() {
  static const std::shared_ptr<AudioClip> clip = Voice("CreatureHurt", 0.22f, 520, 760, 0.45f, 1103515245u);
  return clip;
}

const std::shared_ptr<AudioClip>& CreatureDeathSound() {
  static const std::shared_ptr<AudioClip> clip = Voice("CreatureDeath", 0.8f, 300, 60, 0.55f, 1103515245u);
  return clip;
}

// --- using things

const std::shared_ptr<AudioClip>& PickupSound() {
  // Two quick rising notes.
  static const std::shared_ptr<AudioClip> clip = AudioClip::Synth("Pickup", 0.2f, [](float t) {
    const float hz = t < 0.08f ? 660.0f : 990.0f;
    const float local = t < 0.08f ? t : t - 0.08f;
    return 0.35f * std::exp(-local * 25) * std::sin(2 * Mathf::kPI * hz * t);
  });
  return clip;
}

const std::shared_ptr<AudioClip>& LootOpenSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(362436069u);
    float low = 0;
    return AudioClip::Synth("LootOpen", 0.45f, [noise, low](float t) mutable {
      // A lid's creak (slow, grainy noise) ending in the latch's click.
      low += (noise.Next() - low) * 0.04f;
      const float creak = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.35f)) * low * 3 *
                          (0.6f + 0.4f * std::sin(2 * Mathf::kPI * 31 * t));
      const float click = t > 0.36f ? std::exp(-(t - 0.36f) * 120) * noise.Next() : 0.0f;
      return 0.5f * creak + 0.6f * click;
    });
  }();
  return clip;
}

const std::shared_ptr<AudioClip>& LootTakeSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(521288629u);
    float band = 0, low = 0;
    return AudioClip::Synth("LootTake", 0.25f, [noise, band, low](float t) mutable {
      // A rustle and a soft clink.
      const float n = noise.Next();
      low += (n - low) * 0.35f;
      band += (low - band) * 0.3f;
      const float rustle = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.18f)) * (low - band) * 2;
      const float clink = std::exp(-t * 30) * std::sin(2 * Mathf::kPI * 1750 * t);
      return 0.5f * rustle + 0.25f * clink;
    });
  }();
  return clip;
}

const std::shared_ptr<AudioClip>& MineSound() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundNoise noise(88675123u);
    return AudioClip::Synth("Mine", 0.35f, [noise](float t) mutable {
      // The pick's point on rock: a sharp crack and the metal's ring.
      const float crack = std::exp(-t * 70) * noise.Next();
      const float ring =
          std::exp(-t * 12) * (std::sin(2 * Mathf::kPI * 1320 * t) + 0.5f * std::sin(2 * Mathf::kPI * 2110 * t));
      return 0.7f * crack + 0.2f * ring;
    });
  }();
  return clip;
}

// --- building

namespace {

// A piece set in place: `knocks` heavy knocks `apart` seconds apart, each a falling thump at
// `hz` with a grain of noise, over a hiss of `hiss` (a machine's part in it).
std::shared_ptr<AudioClip> Placing(const char* name, float seconds, float hz, int knocks, float apart, float hiss) {
  SoundNoise noise(123456789u);
  float low = 0;
  return AudioClip::Synth(name, seconds, [noise, low, seconds, hz, knocks, apart, hiss](float t) mutable {
    low += (noise.Next() - low) * 0.2f;
    float sound = hiss * std::sin(Mathf::kPI * Mathf::Clamp01(t / seconds)) * low;
    for (int k = 0; k < knocks; ++k) {
      const float local = t - apart * static_cast<float>(k);
      if (local < 0) break;
      const float pitch = hz * (1 + 0.25f * static_cast<float>(k));
      sound += std::exp(-local * 18) * (0.8f * Sweep(local, pitch, pitch * 0.5f, 0.3f) + 0.4f * low);
    }
    return 0.6f * sound;
  });
}

// The clip's sample at `t` seconds, 0 outside it: clips laid over each other.
float SampleAt(const AudioClip& clip, float t) {
  const int i = static_cast<int>(t * static_cast<float>(clip.sampleRate()));
  return i >= 0 && i < clip.sampleCount() ? clip.samples()[static_cast<size_t>(i)] : 0.0f;
}

}  // namespace

std::shared_ptr<AudioClip> BuildSound(std::string_view piece) {
  static const std::shared_ptr<AudioClip> floor = Placing("BuildFloor", 0.4f, 70, 1, 0, 0.2f);
  static const std::shared_ptr<AudioClip> wall = Placing("BuildWall", 0.45f, 95, 2, 0.12f, 0.3f);
  static const std::shared_ptr<AudioClip> window = [] {
    // The wall's knocks with the glass's ring over them.
    const std::shared_ptr<AudioClip> knocks = Placing("BuildWindow", 0.5f, 95, 2, 0.12f, 0.2f);
    return AudioClip::Synth("BuildWindow", 0.5f, [knocks](float t) {
      const float ring =
          std::exp(-t * 9) * (std::sin(2 * Mathf::kPI * 2350 * t) + 0.6f * std::sin(2 * Mathf::kPI * 3170 * t));
      return SampleAt(*knocks, t) + 0.12f * ring;
    });
  }();
  static const std::shared_ptr<AudioClip> door = [] {
    // The frame's knocks, then the leaves sliding shut once.
    const std::shared_ptr<AudioClip> knocks = Placing("BuildDoor", 0.35f, 90, 2, 0.1f, 0.2f);
    const std::shared_ptr<AudioClip> slide = DoorSlideSound();
    return AudioClip::Synth("BuildDoor", 0.3f + slide->length(), [knocks, slide](float t) {
      return SampleAt(*knocks, t) + 0.8f * SampleAt(*slide, t - 0.3f);
    });
  }();
  static const std::shared_ptr<AudioClip> stair = Placing("BuildStair", 0.55f, 120, 3, 0.13f, 0.1f);
  static const std::shared_ptr<AudioClip> turret = Placing("BuildTurret", 0.8f, 85, 2, 0.5f, 0.9f);
  static const std::shared_ptr<AudioClip> digger = Placing("BuildDigger", 1.0f, 55, 3, 0.3f, 1.2f);
  if (piece == "Floor") return floor;
  if (piece == "Wall") return wall;
  if (piece == "SmallWindow" || piece == "BigWindow") return window;
  if (piece == "Door") return door;
  if (piece == "Stair") return stair;
  if (piece == "Turret") return turret;
  if (piece == "Digger") return digger;
  return nullptr;
}

// --- waves

const std::shared_ptr<AudioClip>& WaveSound() {
  static const std::shared_ptr<AudioClip> clip = AudioClip::Synth("WaveHorn", 1.4f, [](float t) {
    // Two low notes, the second a fourth above, with a slow swell and a reedy edge.
    const float hz = t < 0.6f ? 110.0f : 146.8f;
    const float local = t < 0.6f ? t : t - 0.6f;
    const float length = t < 0.6f ? 0.6f : 0.8f;
    const float envelope = Mathf::Clamp01(local / 0.08f) * (1 - Mathf::Clamp01(local / length));
    const float tone =
        std::tanh(2.5f * std::sin(2 * Mathf::kPI * hz * t)) + 0.3f * std::sin(2 * Mathf::kPI * 2 * hz * t);
    return 0.45f * std::sqrt(envelope) * tone;
  });
  return clip;
}

void Footsteps::Awake() { onMessage("_AudioStep", &Footsteps::_AudioStep); }

void Footsteps::_AudioStep() {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(FootstepSound(), volume);
}

}  // namespace regolith
