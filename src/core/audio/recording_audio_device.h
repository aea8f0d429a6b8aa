#pragma once
// RecordingAudioDevice: the headless audio device. Plays nothing; keeps the list of every clip
// that started, in order, with the object that played it and the game time. Tests also listen
// through it: what is playing now, and a pull of the mix as a sound card's thread would take it.
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/audio_device.h"

namespace regolith {

class RecordingAudioDevice : public AudioDevice {
 public:
  void Attach(AudioSystem& system) override { system_ = &system; }
  void Detach() override { system_ = nullptr; }
  void OnStarted(const PlayRecord& record) override { records_.push_back(record); }

  const std::vector<PlayRecord>& records() const { return records_; }
  // How many starts of the clip with that name were recorded.
  int Count(std::string_view clip) const;
  void Clear() { records_.clear(); }

  // The clips playing now (AudioSystem::playingClips); empty while detached.
  std::vector<std::string> playing() const;
  // `frames` mono samples of the mix at `sampleRate`, as a device pulls them (each pull moves
  // the mixer on); silence while detached.
  std::vector<float> Pull(int frames, int sampleRate);

 private:
  std::vector<PlayRecord> records_;
  AudioSystem* system_ = nullptr;
};

}  // namespace regolith
