#pragma once
// The game's sounds, synthesised at start-up (made once, shared).
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/audio/audio_clip.h"
#include "core/scene/scene.h"

namespace regolith {

// Repeatable white noise in -1..1 for synthesised sounds: a seed gives the same sound every run.
class SoundNoise {
 public:
  explicit SoundNoise(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_;
};

// A sliding door's hiss and rumble.
const std::shared_ptr<AudioClip>& DoorSlideSound();
// One footstep on dusty ground.
const std::shared_ptr<AudioClip>& FootstepSound();
// The player's weapons: a blade cutting the air, a pistol's crack, the automatic gun's shorter
// bark (it fires several times a second).
const std::shared_ptr<AudioClip>& SwordSwingSound();
const std::shared_ptr<AudioClip>& PistolShotSound();
const std::shared_ptr<AudioClip>& RifleShotSound();
// A first goal ticked on the HUD: two bright rising notes.
const std::shared_ptr<AudioClip>& GoalTickSound();

// The player's blow with the empty hand: a dull thud.
const std::shared_ptr<AudioClip>& KickSound();

// What the player does around the home (played by ActionSounds, content/action_sounds.h): a
// pickup taken, a loot container opened and something taken out of it, a swing of the pick at a
// rock.
const std::shared_ptr<AudioClip>& PickupSound();
const std::shared_ptr<AudioClip>& LootOpenSound();
const std::shared_ptr<AudioClip>& LootTakeSound();
const std::shared_ptr<AudioClip>& MineSound();

// A piece of the home built, by what HomeConstructor::onPieceBuilt names: "Floor", the wall kinds
// ("Wall", the two windows, "Door"), "Stair", "Turret", "Digger"; nullptr for another name.
std::shared_ptr<AudioClip> BuildSound(std::string_view piece);

// Hits and deaths (CharacterStats' hurtSound and deathSound): the player's grunt and its last
// breath, a creature's screech and its dying growl.
const std::shared_ptr<AudioClip>& PlayerHurtSound();
const std::shared_ptr<AudioClip>& PlayerDeathSound();
const std::shared_ptr<AudioClip>& CreatureHurtSound();
const std::shared_ptr<AudioClip>& CreatureDeathSound();

// A wave of creatures setting out: a low two-note horn.
const std::shared_ptr<AudioClip>& WaveSound();

// Plays a footstep when a walk clip's "_AudioStep" event reaches the animated object.
class Footsteps : public Behaviour {
 public:
  float volume = 0.35f;
  void Awake() override;
  void _AudioStep();
};

}  // namespace regolith
