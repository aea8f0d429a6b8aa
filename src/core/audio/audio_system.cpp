/*
 * Keeps the list of voices and runs two clocks over it: Step moves each voice's position by real
 * frame time and decides when it has ended, while Mix moves a separate cursor as samples are
 * pulled. Start appends a voice, calls from its source change or erase it by id or handle, and
 * Step erases those that have finished. The list is touched only under the mutex, because Mix may
 * run on the device's thread; the master volume is an atomic outside that lock.
 */
#include "core/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_source.h"
#include "core/scene/time.h"

namespace regolith {

namespace {
constexpr double kTimeSlack = 1e-6;    // frame times are floats: reach an end lost to rounding
constexpr float kTailSeconds = 0.25f;  // how long an ended voice waits for a mixer to finish it
}  // namespace

AudioSystem::~AudioSystem() {
  if (device_) device_->Detach();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // The old device is detached before the assignment destroys it, and the new one is attached only
  // once device_ owns it. A null pointer leaves the system without a device.
  if (device_) device_->Detach();
  device_ = std::move(device);
  if (device_) device_->Attach(*this);
}

void AudioSystem::SetMasterVolume(float volume) {
  // The self-comparison fails only for NaN, which then counts as full volume, since the
  // comparisons in clamp would not catch it. 1.7 is stored as 1 and -0.5 as 0.
  masterVolume_.store(std::clamp(volume == volume ? volume : 1.0f, 0.0f, 1.0f), std::memory_order_relaxed);
}

uint64_t AudioSystem::Start(AudioSource& source, const AudioClipPtr& clip, float scale, bool oneShot) {
  Voice v;
  v.source = source.handle();
  v.clip = clip;
  v.scale = scale;
  v.volume = source.volume * scale;
  v.startFrame = Time::frameCount();
  v.oneShot = oneShot;
  v.loop = !oneShot && source.loop;
  uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = v.id = nextId_++;
    voices_.push_back(std::move(v));
  }
  // The device is told after the lock is released, so one that calls back into the system from
  // OnStarted does not block on the mutex.
  if (device_) {
    PlayRecord r;
    r.clip = clip->name();
    r.source = source.gameObject().name;
    r.time = Time::time();
    r.oneShot = oneShot;
    r.loop = !oneShot && source.loop;
    // The voice's own volume leaves the master out because Mix applies it; the record includes it.
    // A source at 0.5, scale 0.5 and master 0.8 give 0.2.
    r.volume = source.volume * scale * masterVolume();
    device_->OnStarted(r);
  }
  return id;
}

void AudioSystem::StopVoice(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                voices_.end());
}

void AudioSystem::StopAll(Handle source) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; }),
                voices_.end());
}

void AudioSystem::Release(const AudioSource& source) {
  const Handle handle = source.handle();
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](Voice& v) {
                                 if (v.source != handle) return false;
                                 // A paused one could never be resumed: it would wait for ever.
                                 if (!v.oneShot || v.paused) return true;
                                 // With a null handle, later StopAll or SetPaused calls for the
                                 // old source no longer match this voice.
                                 v.source = Handle{};
                                 // Fixed here for good, as Step will find no source to refresh it
                                 // from: a source at 0.5 with scale 0.8 leaves 0.4.
                                 v.volume = source.volume * v.scale;
                                 return false;
                               }),
                voices_.end());
}

void AudioSystem::SetPaused(Handle source, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == source) v.paused = paused;
}

bool AudioSystem::AnyPlaying(Handle source) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Voice& v : voices_)
    if (v.source == source && !v.ended && !v.paused) return true;
  return false;
}

float AudioSystem::PositionOf(uint64_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Voice& v : voices_)
    if (v.id == id) return v.ended ? 0.0f : static_cast<float>(v.position);
  return 0;
}

std::vector<std::string> AudioSystem::playingClips() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> clips;
  for (const Voice& v : voices_)
    if (!v.ended && !v.paused) clips.push_back(v.clip->name());
  return clips;
}

int AudioSystem::playingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_)
    if (!v.ended && !v.paused) ++n;
  return n;
}

void AudioSystem::Step(Scene& /*scene*/) {
  const double dt = Time::unscaledDeltaTime();
  const int64_t frame = Time::frameCount();
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    // Resolving the handle every frame lets volume and loop changes reach running voices, and a
    // source that is gone comes back as null.
    if (auto* source = static_cast<AudioSource*>(HandleTable::Resolve(v.source))) {
      v.volume = source->volume * v.scale;
      if (!v.oneShot) v.loop = source->loop;
    } else if (!v.oneShot) {
      v.ended = v.mixDone = true;  // its source went away without stopping it
      continue;
    }  // else a one-shot on its own: it keeps the volume it had
    if (v.ended) {
      v.tailTime += static_cast<float>(dt);
      continue;
    }
    if (v.paused || v.startFrame == frame) continue;  // a voice started this frame is heard from now on
    v.position += dt;
    const double length = v.clip->length();
    // The slack counts a one-second clip at 0.9999995 as finished instead of giving it another
    // frame.
    if (v.position + kTimeSlack < length) continue;
    // The remainder keeps the overshoot: position 2.3 in a one-second clip goes on from 0.3. A
    // clip of zero length ends even when looping, because fmod by zero gives NaN.
    if (v.loop && length > 0) {
      v.position = std::fmod(v.position, length);
    } else {
      v.position = length;
      v.ended = true;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.ended && (v.mixDone || v.tailTime >= kTailSeconds); }),
                voices_.end());
}

void AudioSystem::Mix(float* out, int frames, int sampleRate, int channels) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
  if (sampleRate <= 0) return;
  const float master = masterVolume();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
      // The ended flag is not tested, so a voice past its end on the game clock still gets its
      // remaining samples mixed.
      if (v.paused || v.mixDone) continue;
      const std::vector<float>& s = v.clip->samples();
      const size_t n = s.size();
      if (n == 0) {
        v.mixDone = true;
        continue;
      }
      // A 22050 Hz clip pulled at 44100 Hz advances 0.5 samples per frame, so every second frame
      // falls midway between two samples.
      const double step = static_cast<double>(v.clip->sampleRate()) / sampleRate;
      double cursor = v.mixCursor;
      for (int f = 0; f < frames; ++f) {
        if (cursor >= static_cast<double>(n)) {
          if (!v.loop) {
            v.mixDone = true;
            break;
          }
          cursor = std::fmod(cursor, static_cast<double>(n));
        }
        const auto i = static_cast<size_t>(cursor);
        const auto frac = static_cast<float>(cursor - static_cast<double>(i));
        // The last sample blends towards the first in a loop, which joins the seam, and towards
        // itself otherwise, which keeps the index in range.
        const size_t next = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
        const float sample = s[i] + (s[next] - s[i]) * frac;
        // Voices are summed in channel 0 only; the final pass clamps the finished sum and copies
        // it to the other channels.
        out[static_cast<size_t>(f) * channels] += sample * v.volume * master;
        cursor += step;
      }
      v.mixCursor = cursor;
    }
  }
  for (int f = 0; f < frames; ++f) {
    float* frame = out + static_cast<size_t>(f) * channels;
    const float value = std::clamp(frame[0], -1.0f, 1.0f);
    for (int c = 0; c < channels; ++c) frame[c] = value;
  }
}

}  // namespace regolith
