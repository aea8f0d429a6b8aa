/*
 * Builds clips of mono float samples in two ways: by evaluating a function at each sample's time,
 * or by decoding WAV bytes. Both hand their samples to the constructor, which moves them in and
 * replaces a non-positive rate with the default. Decoding reads the whole file into memory, walks
 * its chunks up to the sample data, checks the format, and only then converts. Each rejected file
 * goes through one helper that logs the reason and returns null.
 */
#include "core/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/log/log.h"

namespace regolith {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      samples_(std::move(samples)) {}

// The division is defined because the constructor keeps the rate above zero; 22050 samples at
// 44100 give 0.5.
float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

std::shared_ptr<AudioClip> AudioClip::Synth(std::string name, float seconds, const std::function<float(float t)>& wave,
                                            int sampleRate) {
  // Must come before the count and sample times below, which both use the rate; the constructor's
  // own fallback would be too late for them.
  if (sampleRate <= 0) sampleRate = kDefaultSampleRate;
  std::vector<float> samples;
  if (seconds > 0 && wave) {
    // Adding 0.5 rounds to the nearest sample: 0.01 s at 44100 gives 441 even if the float product
    // lands just under it.
    const auto n = static_cast<size_t>(seconds * static_cast<float>(sampleRate) + 0.5f);
    samples.resize(n);
    for (size_t i = 0; i < n; ++i) samples[i] = wave(static_cast<float>(i) / static_cast<float>(sampleRate));
  }
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

namespace {

// The top byte is widened before the shift, since a value of 128 or more would reach the sign bit
// of an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string ClipNameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  // Only the last extension goes, so "sfx/hit.v2.wav" gives "hit.v2"; a leading dot is kept, so
  // ".wav" does not become an empty name.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::shared_ptr<AudioClip> Fail(const std::string& path, const std::string& why) {
  Log::Error("LoadWav: '" + path + "': " + why);
  return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open the file");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(path, "not a RIFF/WAVE file");

  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const uint32_t size = U32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return Fail(path, "format chunk cut short");
      const uint16_t format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // 0xFFFE (extensible) carries the real format in its sub-format; its first two bytes are it.
      const bool extensiblePcm = format == 0xFFFE && size >= 26 && available >= 26 && U16(chunk + 32) == 1;
      if (format != 1 && !extensiblePcm) return Fail(path, "not PCM (format " + std::to_string(format) + ")");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = size;
      if (size > available)
        return Fail(path, "data cut short (" + std::to_string(available) + " of " + std::to_string(size) + " bytes)");
      // Stops at the first data chunk, so a format chunk placed after it is not seen and the load
      // fails.
      break;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Fail(path, "no format chunk");
  if (!data) return Fail(path, "no data chunk");
  if (bits != 16) return Fail(path, std::to_string(bits) + "-bit samples (16-bit expected)");
  if (channels < 1 || channels > 2) return Fail(path, std::to_string(channels) + " channels (mono or stereo expected)");
  if (rate <= 0) return Fail(path, "bad sample rate");

  // Whole frames only: 10 bytes of stereo make 2 frames and the last 2 bytes are dropped.
  const size_t frames = dataSize / (2u * static_cast<size_t>(channels));
  std::vector<float> samples(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      // The signed cast makes 0x8000 become -32768, hence exactly -1; 0x7FFF ends just below 1.
      const auto s = static_cast<int16_t>(U16(data + (f * channels + c) * 2));
      sum += static_cast<float>(s) / 32768.0f;
    }
    samples[f] = sum / static_cast<float>(channels);
  }
  return std::make_shared<AudioClip>(ClipNameOf(path), rate, std::move(samples));
}

}  // namespace regolith
