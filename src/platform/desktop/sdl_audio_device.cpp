/*
 * Opens the default SDL output and lets SDL's audio thread pull mixed sound from an AudioSystem.
 * Attach starts the subsystem, opens the device paused, stores the granted rate and channel count
 * and only then unpauses it, because Callback reads those fields without a lock. Detach undoes
 * this in reverse, and the AudioSystem must outlive the attachment.
 */
#include "platform/desktop/sdl_audio_device.h"

#include <atomic>
#include <string>
#include <string_view>

#include "core/audio/audio_system.h"
#include "core/log/log.h"
#include "platform/desktop/alsa_probe.h"

namespace regolith {

namespace {

void LogSilenceOnce(const std::string& why) {
  static std::atomic<bool> logged{false};
  // exchange returns the old value, so even with several threads just the first caller logs.
  if (logged.exchange(true)) return;
  Log::Info("No audio device (" + why + "); the game runs silent");
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Detach(); }

void SdlAudioDevice::Attach(AudioSystem& system) {
  Detach();
  system_ = &system;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSilenceOnce(SDL_GetError());
    return;
  }
  subsystem_ = true;
  // SDL's ALSA driver starts without a sound card; opening the device is what fails, loudly.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::string_view(driver) == "alsa" && ProbeAlsaOutput() == AlsaOutput::Missing) {
    LogSilenceOnce("ALSA has no output to open");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared so that a later Detach does not quit the subsystem a second time.
    subsystem_ = false;
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms a pull: low latency, no underruns on a busy frame
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the rate and buffer size may differ from the request; SDL converts the rest, so Callback
  // can rely on float samples.
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    LogSilenceOnce(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  sampleRate_ = have.freq;
  channels_ = have.channels;
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Detach() {
  // Closing comes first: system_ may be cleared only when no callback can still be reading it.
  if (device_) SDL_CloseAudioDevice(device_);  // joins the audio thread
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  system_ = nullptr;
}

void SdlAudioDevice::Callback(void* userdata, Uint8* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const int channels = self->channels_ > 0 ? self->channels_ : 1;
  // For example, 8192 bytes are 2048 floats, or 1024 stereo frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  auto* out = reinterpret_cast<float*>(stream);
  if (!self->system_) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  self->system_->Mix(out, frames, self->sampleRate_, channels);
  self->framesPulled_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace regolith
