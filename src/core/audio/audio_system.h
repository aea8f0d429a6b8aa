#pragma once
// AudioSystem: owns every playing voice (a clip started on an AudioSource) and the audio device.
// In the Render phase it advances each voice by the frame's real duration, so sound goes on
// while the game is paused, and ends non-looping voices at the end of their clip: that clock is
// what AudioSource::isPlaying and time report. The device mixes separately: it pulls Mix from
// its own thread, with a read position of its own per voice that starts when the mixer first
// meets the voice. An ended voice stays in the list (not playing) until the mixer has played
// its tail, or for a quarter second when no mixer pulls.
//
// A one-shot outlives its source: when the source is removed (its object destroyed, or every
// object by a reload) the voice lets go of it and plays out at the volume it had, from where it
// had reached, until its clip ends; the source's main clip (Play, looping or not) and a paused
// one-shot stop with it. Such a voice is no longer any source's, so nothing can stop or pause
// it, and it goes like any other one that ended: the list never holds more than what is heard.
//
// The master volume scales the whole mix (every voice, whoever plays it), so the player's
// volume setting reaches every sound without any source knowing of it; each start's record
// carries the volume it is heard at, master included.
//
// Threading: the engine is single-threaded except for the device's pull. The voice list sits
// behind one small mutex, taken by every operation on it (main thread) and for the length of
// one Mix call (audio thread); both hold it for a few microseconds.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/audio/audio_device.h"
#include "core/scene/object.h"
#include "core/scene/scene.h"

namespace regolith {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem() = default;
  ~AudioSystem() override;  // detaches the device before the voices go
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Installs a device (detaching the previous one) and returns it.
  template <class T, class... A>
  T& UseDevice(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    SetDevice(std::move(owned));
    return ref;
  }
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }

  // Sums the playing voices (volume applied, linear resampling to sampleRate) into `frames`
  // frames of `channels` interleaved floats, clamped to -1..1; every channel gets the same mono
  // mix. Safe to call from the device's audio thread.
  void Mix(float* out, int frames, int sampleRate, int channels = 1);

  // 0..1 (clamped), 1 by default: the gain of the whole mix. Any thread may read it.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }

  // Voices playing on the game clock (ended tails not counted).
  int playingCount() const;
  // The clips of those voices, in the order they started (a clip playing twice is named twice).
  std::vector<std::string> playingClips() const;

  static constexpr FramePhase kPhase = FramePhase::Render;
  void Step(Scene& scene) override;

 private:
  friend class AudioSource;

  struct Voice {
    uint64_t id = 0;
    Handle source;  // null once a one-shot has outlived its source
    AudioClipPtr clip;
    float scale = 1;       // PlayOneShot's volume scale
    float volume = 1;      // source volume x scale, refreshed every frame
    double position = 0;   // seconds, on the game clock
    double mixCursor = 0;  // in clip samples, on the mixer's clock
    int64_t startFrame = 0;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    bool ended = false;    // past its end on the game clock; kept for the mixer's tail
    bool mixDone = false;  // the mixer has played it to the end
    float tailTime = 0;    // real seconds since it ended
  };

  // For AudioSource (main thread).
  uint64_t Start(AudioSource& source, const AudioClipPtr& clip, float scale, bool oneShot);
  void StopVoice(uint64_t id);
  void StopAll(Handle source);
  // The source is going away: its one-shots play out on their own, everything else stops.
  void Release(const AudioSource& source);
  void SetPaused(Handle source, bool paused);
  bool AnyPlaying(Handle source) const;
  float PositionOf(uint64_t id) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
  std::unique_ptr<AudioDevice> device_;
  std::atomic<float> masterVolume_{1};
};

}  // namespace regolith
