// Audio: what the headless device records, when sounds end on the game clock, the mixer's sum,
// and WAV loading with its errors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// One step is a 60th of a second, so the frame counts below read as time: 6 frames are 0.1 s and
// 30 frames are 0.5 s.
constexpr float kDt = 1.0f / 60;

// Every sample has the same value, so whatever the mixer gives can be worked out by hand as values
// times volumes. The default rate equals the default rate of Mix below, so no resampling happens
// unless a test asks for it: 0.1 s is exactly 10 samples.
AudioClipPtr Constant(const std::string& name, float value, float seconds, int rate = 100) {
  return AudioClip::Synth(
      name, seconds, [value](float) { return value; }, rate);
}

// Two clocks run in these tests and they don't drive each other. Frames moves the game clock,
// which decides when a source counts as finished; Mix moves each voice's read position through its
// samples. A test has to advance the one it wants to check.
class AudioTest : public ::testing::Test {
 protected:
  // The clock is static and would carry over from the test before, so it is reset first. The audio
  // system and its device are in place before the scene loads.
  void SetUp() override {
    Time::Reset();
    audio = &scene.AddSystem<AudioSystem>();
    device = &audio->UseDevice<RecordingAudioDevice>();
    scene.Load();
  }
  AudioSource* Source(const std::string& name) { return scene.CreateObject(name)->AddComponent<AudioSource>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  // The buffer starts at -9, a value no mix can give since output is clamped, so a sample the
  // mixer failed to write shows up as a mismatch. Channels are interleaved: 4 frames on 2 channels
  // make 8 floats. Each call goes on from where the last one stopped reading.
  std::vector<float> Mix(int frames, int rate = 100, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames * channels), -9.0f);
    audio->Mix(out.data(), frames, rate, channels);
    return out;
  }

  Scene scene;
  // Both pointers come from references handed out in SetUp, so nothing here deletes them. They
  // must stay valid across a scene reload, since one test goes on using them after it.
  AudioSystem* audio = nullptr;
  RecordingAudioDevice* device = nullptr;
};

TEST_F(AudioTest, RecordsOneShotsAndLoopsAndEndsOnlyTheOneShot) {
  AudioSource* hum = Source("generator");
  hum->clip = Constant("hum", 0.1f, 0.5f);
  hum->loop = true;
  AudioSource* gun = Source("turret");
  // Moves the clock off zero before anything starts: 6 / 60 = 0.1 s, the start time the record
  // must carry.
  Frames(6);
  hum->Play();
  gun->PlayOneShot(Constant("shot", 0.1f, 0.2f), 0.5f);

  ASSERT_EQ(device->records().size(), 2u);
  const PlayRecord& a = device->records()[0];
  EXPECT_EQ(a.clip, "hum");
  EXPECT_EQ(a.source, "generator");
  EXPECT_NEAR(a.time, 0.1f, 1e-5f);
  EXPECT_FALSE(a.oneShot);
  EXPECT_TRUE(a.loop);
  const PlayRecord& b = device->records()[1];
  EXPECT_EQ(b.clip, "shot");
  EXPECT_EQ(b.source, "turret");
  EXPECT_TRUE(b.oneShot);
  EXPECT_FALSE(b.loop);

  Frames(11);  // 0.18 s of the shot's 0.2 s
  EXPECT_TRUE(gun->isPlaying());
  // 13 frames in all are 0.217 s, past the end of the 0.2 s shot.
  Frames(2);
  EXPECT_FALSE(gun->isPlaying());
  Frames(60);  // a second: the loop wraps and goes on
  EXPECT_TRUE(hum->isPlaying());
  // 73 frames since the start are 1.217 s. Taking off two whole turns of the 0.5 s clip leaves
  // about 0.217 s, so the time reported is the place in the clip and not the total played.
  EXPECT_LT(hum->time(), 0.5f);
  EXPECT_EQ(audio->playingCount(), 1);

  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObjectAndDeactivationStopsIt) {
  // Created inactive, so that the clip and playOnAwake are set before the object wakes. On an
  // active object the component would wake as it is added, with neither of them in place.
  SceneObject* door = scene.CreateObject("door", nullptr, false);
  auto* s = door->AddComponent<AudioSource>();
  s->clip = Constant("slide", 0.1f, 5.0f);
  s->playOnAwake = true;
  EXPECT_EQ(device->Count("slide"), 0);
  door->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  door->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  door->SetActive(true);
  // Count covers starts, not sounds now playing: one for each of the two activations.
  EXPECT_EQ(device->Count("slide"), 2);
}

TEST_F(AudioTest, PlayRestartsTheClipAndPauseHoldsIt) {
  AudioSource* s = Source("leaf");
  s->clip = Constant("slide", 0.1f, 2.0f);
  s->Play();
  Frames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->Pause();
  // The clock runs on for another half second while the source is paused; its own time must stay
  // at 0.5 s, and then go on from there to 1.0 s after UnPause. The 2 s clip is long enough not to
  // end meanwhile.
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->UnPause();
  Frames(30);
  EXPECT_NEAR(s->time(), 1.0f, 1e-4f);
  // Play on a source that is already running rewinds it to exactly zero instead of being ignored.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, MixSumsSourcesWithVolumeClampsAndEndsOneShots) {
  AudioSource* a = Source("a");
  a->clip = Constant("low", 0.25f, 1.0f);
  a->Play();
  AudioSource* b = Source("b");
  // The one-shot is played without a scale of its own, so the source's volume alone halves it: 0.5
  // becomes 0.25 in the sum.
  b->volume = 0.5f;
  b->PlayOneShot(Constant("blip", 0.5f, 0.1f));  // 10 samples at 100 Hz

  std::vector<float> out = Mix(20);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.5f) << i;    // 0.25 + 0.5 * 0.5
  for (int i = 10; i < 20; ++i) EXPECT_FLOAT_EQ(out[i], 0.25f) << i;  // the one-shot is over

  // The first clip has used 20 of its 100 samples, so it still adds its 0.25 to the 0.9.
  AudioSource* loud = Source("loud");
  loud->clip = Constant("roar", 0.9f, 1.0f);
  loud->Play();
  out = Mix(4, 100, 2);
  for (float v : out) EXPECT_FLOAT_EQ(v, 1.0f);  // 1.15 clamped, on both channels
}

TEST_F(AudioTest, TheMasterVolumeScalesEverySourceAndIsRecordedWithEachStart) {
  AudioSource* a = Source("a");
  a->clip = Constant("low", 0.4f, 1.0f);
  AudioSource* b = Source("b");
  b->volume = 0.5f;
  // Set before the sounds start, because the device records the volume in force at each start.
  audio->SetMasterVolume(0.5f);
  a->Play();
  b->PlayOneShot(Constant("blip", 0.8f, 1.0f), 0.5f);
  for (float v : Mix(4)) EXPECT_FLOAT_EQ(v, 0.3f);  // (0.4 + 0.8 x 0.5 x 0.5) x 0.5
  ASSERT_EQ(device->records().size(), 2u);
  // The recorded volume is the whole product without the sample value: 1 x 0.5 for the first, and
  // 0.5 (source) x 0.5 (one-shot) x 0.5 (master) = 0.125 for the second.
  EXPECT_FLOAT_EQ(device->records()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(device->records()[1].volume, 0.125f);

  audio->SetMasterVolume(0);  // silence, and out of range is clamped
  for (float v : Mix(4)) EXPECT_EQ(v, 0.0f);
  audio->SetMasterVolume(3);
  EXPECT_EQ(audio->masterVolume(), 1.0f);
}

TEST_F(AudioTest, MixLoopsAndResamples) {
  AudioSource* s = Source("s");
  // Four different samples, so that a wrong position shows at once. Six frames at the clip's own
  // rate read all four and then the first two again.
  s->clip = std::make_shared<AudioClip>("steps", 100, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
  s->loop = true;
  s->Play();
  const std::vector<float> same = Mix(6);
  const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
  for (size_t i = 0; i < same.size(); ++i) EXPECT_FLOAT_EQ(same[i], expected[i]) << i;

  s->Play();  // from the start, mixed at twice the clip's rate: halfway samples interpolated
  // At 200 Hz each output frame moves half a clip sample: positions 0, 0.5, 1 and 1.5 read 0.1,
  // 0.15, 0.2 and 0.25.
  const std::vector<float> doubled = Mix(4, 200);
  const std::vector<float> expectedDoubled{0.1f, 0.15f, 0.2f, 0.25f};
  for (size_t i = 0; i < doubled.size(); ++i) EXPECT_NEAR(doubled[i], expectedDoubled[i], 1e-6f) << i;
}

// A source goes away in each way a game removes things; its one-shot plays out, through the
// mixer, from where it had reached and at the volume it had, while its loop stops with it. Only
// going away lets a one-shot go: switching the source off still silences it.
TEST_F(AudioTest, AOneShotOutlivesItsRemovedSourceAndItsLoopDoesNot) {
  // `end` takes the source away or silences it in one particular way; the flag tells whether the
  // one-shot is expected to survive that.
  struct Case {
    const char* name;
    std::function<void(Scene&, AudioSource&)> end;
    bool oneShotGoesOn;
  };
  const std::vector<Case> cases = {
      {"its object destroyed at the end of the frame", [](Scene& sc, AudioSource& s) { sc.Destroy(&s.gameObject()); },
       true},
      {"its object destroyed at once", [](Scene& sc, AudioSource& s) { sc.DestroyImmediate(&s.gameObject()); }, true},
      {"its parent destroyed", [](Scene& sc, AudioSource& s) { sc.DestroyImmediate(s.gameObject().parent()); }, true},
      {"the source alone removed", [](Scene& sc, AudioSource& s) { sc.Destroy(&s); }, true},
      {"the scene reloaded", [](Scene& sc, AudioSource&) { sc.RequestReload(); }, true},
      {"the source switched off", [](Scene&, AudioSource& s) { s.SetEnabled(false); }, false},
      {"its object deactivated", [](Scene&, AudioSource& s) { s.gameObject().SetActive(false); }, false},
  };
  // The cases share one scene and one audio system, so each must put back what the one before
  // changed: the master volume here, and the objects by the reload at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio->SetMasterVolume(1);
    // The parent is there for the case that destroys it and expects the child's source to go too.
    AudioSource* s = scene.CreateObject("creature", scene.CreateObject("pack"))->AddComponent<AudioSource>();
    s->clip = Constant("growl", 0.1f, 1.0f);
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
    // 0.5 s at 100 Hz rising by 0.01 a sample: what the mixer reads shows where the voice is.
    std::vector<float> ramp(50);
    // Sample i holds 0.01 x (i + 1), so the first is 0.01 and not zero, and each value mixed names
    // its own position.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i + 1);
    s->PlayOneShot(std::make_shared<AudioClip>("cry", 100, ramp), 0.8f);
    Frames(1);
    // Growl 0.1 x 0.5 plus the first cry sample 0.01 x (0.5 x 0.8), which is 0.054. This reads one
    // sample, so the next Mix must begin at the second.
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.1f * 0.5f + 0.01f * 0.4f);

    // The source may be gone after this call, so `s` isn't used again. Some of the ways only take
    // effect while a frame runs, hence the step that follows.
    c.end(scene, *s);
    Frames(1);
    if (!c.oneShotGoesOn) {
      // Both the loop and the one-shot are silent here, unlike in the other branch where only the
      // loop stops.
      EXPECT_TRUE(audio->playingClips().empty());
      EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    } else {
      EXPECT_EQ(audio->playingClips(), std::vector<std::string>{"cry"});
      EXPECT_EQ(device->playing(), std::vector<std::string>{"cry"});
      EXPECT_FLOAT_EQ(Mix(1)[0], 0.02f * 0.4f);  // the next sample, the growl gone
      audio->SetMasterVolume(0.5f);              // the player's volume still reaches it
      EXPECT_FLOAT_EQ(Mix(1)[0], 0.03f * 0.4f * 0.5f);

      // The cry has now run 1 + 1 + 26 = 28 frames on the game clock, and two more make 30,
      // exactly its 0.5 s.
      Frames(26);  // 0.47 s of its 0.5 s
      EXPECT_EQ(audio->playingCount(), 1);
      Frames(2);  // it ends with its clip
      EXPECT_EQ(audio->playingCount(), 0);
      // Only three of the 50 samples have been mixed, so 47 are still to come although the clock
      // has already ended the sound. Index 99 lies well past them.
      EXPECT_FLOAT_EQ(Mix(100)[99], 0.0f);  // the mixer plays its tail, then nothing
    }
    scene.RequestReload();  // a clean scene for the next case
    Frames(1);
    EXPECT_EQ(audio->playingCount(), 0);
  }
}

// A paused one-shot could never be resumed once its source is gone, so it goes with it.
TEST_F(AudioTest, APausedOneShotGoesWithItsSource) {
  AudioSource* held = Source("held");
  held->PlayOneShot(Constant("hiss", 0.1f, 1.0f));
  held->Pause();
  AudioSource* crier = Source("crier");
  crier->PlayOneShot(Constant("cry", 0.2f, 1.0f));
  // Both sources are removed in the same way; the one difference is the pause. The cry's 0.2 alone
  // must remain, where a surviving hiss would make it 0.3.
  scene.DestroyImmediate(&held->gameObject());
  scene.DestroyImmediate(&crier->gameObject());
  Frames(1);
  EXPECT_EQ(audio->playingClips(), std::vector<std::string>{"cry"});
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.2f);
}

TEST(Audio, WithoutAnAudioSystemSourcesStaySilent) {
  // A scene of its own instead of the fixture's, with no audio system added. Both ways of playing
  // must cope with that and leave the source not playing.
  Scene scene;
  scene.Load();
  auto* s = scene.CreateObject("x")->AddComponent<AudioSource>();
  s->clip = Constant("c", 0.1f, 1.0f);
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
}

// --- WAV files

class WavTest : public ::testing::Test {
 protected:
  // mkdtemp writes the unique name over the six X's in place, so it needs a writable string, and
  // the path is taken from it afterwards. Each test gets its own directory.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "regolith-wav-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The error_code overload reports a failed removal without throwing, so cleaning up can't
    // upset the test's result.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // WAV numbers are little-endian, low byte first: 0x1234 is written as 0x34, 0x12. Shifting bytes
  // out by hand gives that order on any machine.
  static void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
  static void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
  }
  // A RIFF/WAVE file; `dataBytes` larger than the samples given makes a cut-short file.
  static std::string Wav(int channels, int rate, int bits, const std::vector<int16_t>& samples, uint16_t format = 1,
                         int declaredDataBytes = -1) {
    // The chunk bodies are built first because each chunk's size comes before its content.
    std::string fmt, data, out;
    Put16(fmt, format);
    Put16(fmt, static_cast<uint16_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame across all channels. 16-bit stereo at 44100 Hz gives
    // 176400 and 4.
    Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(bits));
    for (int16_t v : samples) Put16(data, static_cast<uint16_t>(v));
    out = "RIFF";
    Put32(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    out += "WAVE";
    out += "LIST";  // a chunk to skip
    Put32(out, 3);
    // Chunks are padded to an even length, and the pad byte isn't counted in the size: 3 is
    // declared, 4 bytes are written. A loader that skips only 3 would miss the format chunk. The
    // explicit length keeps the zero byte in the string.
    out += std::string("abc\0", 4);
    out += "fmt ";
    Put32(out, static_cast<uint32_t>(fmt.size()));
    out += fmt + "data";
    Put32(out, static_cast<uint32_t>(declaredDataBytes >= 0 ? declaredDataBytes : static_cast<int>(data.size())));
    return out + data;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // caller loads the path. Binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path dir;
};

TEST_F(WavTest, LoadsMonoAndAveragesStereo) {
  // Samples are divided by 32768: 16384 gives 0.5 and the lowest value, -32768, gives exactly -1.
  auto mono = AudioClip::LoadWav(Write("step.wav", Wav(1, 22050, 16, {0, 16384, -32768, 32767})));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->name(), "step");
  EXPECT_EQ(mono->sampleRate(), 22050);
  ASSERT_EQ(mono->sampleCount(), 4);
  EXPECT_FLOAT_EQ(mono->samples()[1], 0.5f);
  EXPECT_FLOAT_EQ(mono->samples()[2], -1.0f);

  // Four values on two channels are two frames, each averaged into one sample: (0.5 + 0) / 2 =
  // 0.25 and (-0.5 - 0.5) / 2 = -0.5. The length counts frames, not values.
  auto stereo = AudioClip::LoadWav(Write("wide.wav", Wav(2, 44100, 16, {16384, 0, -16384, -16384})));
  ASSERT_TRUE(stereo);
  ASSERT_EQ(stereo->sampleCount(), 2);
  EXPECT_FLOAT_EQ(stereo->samples()[0], 0.25f);
  EXPECT_FLOAT_EQ(stereo->samples()[1], -0.5f);
  EXPECT_NEAR(stereo->length(), 2.0f / 44100, 1e-9f);
}

TEST_F(WavTest, BadFilesGiveNullAndSayWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The cut-short file declares 400 data bytes but holds 4. The 32-bit one carries format tag 3,
  // and the expected message is the one about the format.
  const Case cases[] = {
      {"text.wav", "hello, not a sound", "not a RIFF/WAVE file"},
      {"float.wav", Wav(1, 8000, 32, {0, 0}, 3), "not PCM"},
      {"eight.wav", Wav(1, 8000, 8, {0}), "8-bit samples"},
      {"short.wav", Wav(1, 8000, 16, {1, 2}, 1, 400), "data cut short"},
      {"many.wav", Wav(6, 8000, 16, {0, 0, 0, 0, 0, 0}), "6 channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so a message logged by an earlier one can't satisfy the
    // checks. Silencing stderr keeps the expected errors out of the test output.
    ScopedLogCapture log(StderrDuringCapture::Silence);
    const std::string path = Write(c.name, c.bytes);
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, path));
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.why));
  }
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // This name was never written, so the failure comes from opening the file and not from its
  // content.
  EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot open"));
}

}  // namespace
}  // namespace regolith
