#pragma once
// SdlAudioDevice: the desktop sound output. On Attach it opens the default output (stereo
// floats, the device's own rate) and from then on SDL's audio thread pulls AudioSystem::Mix.
// Without a sound card or audio driver (CI, a headless X server) it stays silent: that is
// logged once per process as info and is never an error, and the game runs on. On SDL's ALSA
// driver the default output is asked for quietly first (ProbeAlsaOutput), so a machine without
// one gets that log line and no "ALSA lib" lines on stderr. Detach closes
// the device, which waits for a pull in progress to finish.
#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "core/audio/audio_device.h"

namespace regolith {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Attach(AudioSystem& system) override;
  void Detach() override;

  bool open() const { return device_ != 0; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames the audio thread has pulled since Attach.
  int64_t framesPulled() const { return framesPulled_.load(std::memory_order_relaxed); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  AudioSystem* system_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::atomic<int64_t> framesPulled_{0};
};

}  // namespace regolith
