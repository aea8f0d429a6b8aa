#include "core/audio/recording_audio_device.h"

namespace regolith {

int RecordingAudioDevice::Count(std::string_view clip) const {
  int n = 0;
  for (const PlayRecord& r : records_)
    if (r.clip == clip) ++n;
  return n;
}

}  // namespace regolith
