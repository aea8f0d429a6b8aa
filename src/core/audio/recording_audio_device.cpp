/*
 * Answers questions about past starts from its own records, and questions about the present by
 * asking the attached AudioSystem.
 */
#include "core/audio/recording_audio_device.h"

#include "core/audio/audio_system.h"

namespace regolith {

int RecordingAudioDevice::Count(std::string_view clip) const {
  int n = 0;
  for (const PlayRecord& r : records_)
    if (r.clip == clip) ++n;
  return n;
}

std::vector<std::string> RecordingAudioDevice::playing() const {
  return system_ ? system_->playingClips() : std::vector<std::string>{};
}

std::vector<float> RecordingAudioDevice::Pull(int frames, int sampleRate) {
  // A count of zero or less gives an empty vector, and Mix is then not called.
  std::vector<float> out(frames > 0 ? static_cast<size_t>(frames) : 0, 0.0f);
  if (system_ && !out.empty()) system_->Mix(out.data(), frames, sampleRate);
  return out;
}

}  // namespace regolith
