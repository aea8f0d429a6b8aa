#pragma once
// AudioSource: a behaviour that plays sounds on its object. Play starts its `clip` from the
// beginning (restarting it if it was playing) and loops it while `loop` is set; PlayOneShot
// plays another clip once on top, without touching the main clip. Volume and loop changes
// apply to sounds already playing. Disabling the source or deactivating its object stops its
// sounds; removing it (its object destroyed, a reload) stops its main clip while its one-shots
// play out (a death cry, a pickup's sound started as the thing goes); with playOnAwake it starts its clip each time it
// becomes enabled on an active object. The voices themselves live in the scene's AudioSystem; without one nothing plays
// and isPlaying stays false.
#include <cstdint>

#include "core/audio/audio_clip.h"
#include "core/scene/behaviour.h"

namespace regolith {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;

  void Play();
  void Stop();   // every sound of this source, one-shots included
  void Pause();  // every sound of this source, kept where it is
  void UnPause();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  // A sound of this source (main clip or one-shot) is playing and not paused.
  bool isPlaying() const;
  // Seconds into the main clip (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* system() const;
  bool CanPlay(const char* what) const;

  uint64_t voice_ = 0;
};

}  // namespace regolith
