#pragma once
// AudioDevice: where the AudioSystem's sound goes. A real device (the desktop backend's) opens
// the sound card in Attach and from then on pulls AudioSystem::Mix from its own audio thread
// until Detach returns. Every device also hears of each clip that starts playing; the headless
// RecordingAudioDevice keeps that list for tests and replays.
#include <string>

namespace regolith {

class AudioSystem;

// One clip that started playing.
struct PlayRecord {
  std::string clip;      // clip name
  std::string source;    // name of the object carrying the AudioSource
  float time = 0;        // game time (Time::time()) of the start
  bool oneShot = false;  // started by PlayOneShot (else by Play)
  bool loop = false;     // plays until stopped
  float volume = 1;      // the gain it starts at: source volume x one-shot scale x master volume
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Attach(AudioSystem& /*system*/) {}
  // Must not return while the device's thread may still be inside AudioSystem::Mix.
  virtual void Detach() {}
  // Main thread, at the start of each clip.
  virtual void OnStarted(const PlayRecord& /*record*/) {}
};

}  // namespace regolith
