#pragma once
// The game's sounds, synthesised at start-up (made once, shared).
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/scene/scene.h"

namespace regolith {

// A sliding door's hiss and rumble.
const std::shared_ptr<AudioClip>& DoorSlideSound();
// One footstep on dusty ground.
const std::shared_ptr<AudioClip>& FootstepSound();
// The player's weapons: a blade cutting the air, a pistol's crack, the automatic gun's shorter
// bark (it fires several times a second).
const std::shared_ptr<AudioClip>& SwordSwingSound();
const std::shared_ptr<AudioClip>& PistolShotSound();
const std::shared_ptr<AudioClip>& RifleShotSound();

// Plays a footstep when a walk clip's "_AudioStep" event reaches the animated object.
class Footsteps : public Behaviour {
 public:
  float volume = 0.35f;
  void Awake() override;
  void _AudioStep();
};

}  // namespace regolith
