#pragma once
// AudioClip: one sound as mono float samples (nominally -1..1) at a sample rate. Clips are
// shared (std::shared_ptr) between the sources that play them and the mixer. Content either
// synthesises them from a function of time or loads a 16-bit PCM WAV file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace regolith {

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  // `seconds` of sound from `wave(t)`, t in seconds from 0; a non-positive length gives an
  // empty clip.
  static std::shared_ptr<AudioClip> Synth(std::string name, float seconds, const std::function<float(float t)>& wave,
                                          int sampleRate = kDefaultSampleRate);
  // A 16-bit PCM WAV file (mono, or stereo averaged to mono). A file that is missing, cut
  // short or in another format gives nullptr and an error in the log that says why.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  float length() const;  // seconds

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace regolith
