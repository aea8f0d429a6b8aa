#pragma once
// RecordingAudioDevice: the headless audio device. Plays nothing; keeps the list of every clip
// that started, in order, with the object that played it and the game time.
#include <string_view>
#include <vector>

#include "core/audio/audio_device.h"

namespace regolith {

class RecordingAudioDevice : public AudioDevice {
 public:
  void OnStarted(const PlayRecord& record) override { records_.push_back(record); }

  const std::vector<PlayRecord>& records() const { return records_; }
  // How many starts of the clip with that name were recorded.
  int Count(std::string_view clip) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<PlayRecord> records_;
};

}  // namespace regolith
