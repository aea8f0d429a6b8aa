// The desktop sound output, with SDL's stand-in audio drivers and its ALSA driver on made-up
// sound library settings (no sound card needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/audio/audio_system.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/sdl_audio_device.h"
#include "support/run_binary.h"
#include "support/scoped_env.h"

namespace regolith {
namespace {

// A file of this test process's own in the temporary folder (other builds may test beside it).
std::filesystem::path ScratchFile(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("regolith-" + std::to_string(::getpid()) + "-" + name);
}

// What the process writes to its stderr (the file, not std::cerr: the sound library prints with
// C stdio) while it lives.
class StderrCapture {
 public:
  StderrCapture() : path_(ScratchFile("stderr.txt")) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    std::FILE* file = std::fopen(path_.c_str(), "w");
    ::dup2(::fileno(file), 2);
    std::fclose(file);
  }
  ~StderrCapture() {
    Restore();
    std::filesystem::remove(path_);
  }
  std::string Text() {
    Restore();
    return testing::Slurp(path_);
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(SdlAudioDevice, WithoutAnAudioDriverTheGameRunsSilentAndSaysSoOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "regolith-no-such-driver");
  ScopedLogCapture log(StderrDuringCapture::Silence);
  AudioSystem audio;
  auto& first = audio.UseDevice<SdlAudioDevice>();
  EXPECT_FALSE(first.open());
  auto& second = audio.UseDevice<SdlAudioDevice>();
  EXPECT_FALSE(second.open());
  EXPECT_EQ(log->Count(LogLevel::Info, "No audio device"), 1);
  EXPECT_EQ(log->Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

TEST(SdlAudioDevice, PullsTheMixerFromItsOwnThreadUntilDetached) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem audio;
  auto& device = audio.UseDevice<SdlAudioDevice>();
  ASSERT_TRUE(device.open()) << SDL_GetError();
  EXPECT_GT(device.sampleRate(), 0);
  EXPECT_EQ(device.channels(), 2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (device.framesPulled() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(device.framesPulled(), 0);
  device.Detach();
  const int64_t pulled = device.framesPulled();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(device.framesPulled(), pulled);
  EXPECT_FALSE(device.open());
}

// SDL's ALSA driver on sound library settings of our own making: `settings` is the whole of them,
// in a file of their own (the library keeps what it read from a file it has seen).
class AlsaSettings {
 public:
  AlsaSettings(const std::string& name, const std::string& settings)
      : path_(ScratchFile("alsa-" + name + ".conf")),
        driver_("SDL_AUDIODRIVER", "alsa"),
        config_("ALSA_CONFIG_PATH", path_.string()) {
    std::ofstream(path_) << settings;
  }
  ~AlsaSettings() { std::filesystem::remove(path_); }

 private:
  std::filesystem::path path_;
  ScopedEnv driver_;
  ScopedEnv config_;
};

TEST(SdlAudioDevice, WithoutASoundCardItStaysClosedAndPrintsNothingOnStderr) {
  AlsaSettings noOutput("no-card", "# no sound card: no default output\n");
  ScopedLogCapture log(StderrDuringCapture::Silence);
  StderrCapture stderrText;
  AudioSystem audio;
  auto& device = audio.UseDevice<SdlAudioDevice>();
  EXPECT_FALSE(device.open());
  audio.UseDevice<SdlAudioDevice>();
  const std::string printed = stderrText.Text();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  EXPECT_EQ(log->Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

TEST(SdlAudioDevice, OpensAnAlsaOutputWhereThereIsOne) {
  AlsaSettings nullOutput("null-output", "pcm.!default { type null }\n");
  AudioSystem audio;
  auto& device = audio.UseDevice<SdlAudioDevice>();
  ASSERT_TRUE(device.open()) << SDL_GetError();
  EXPECT_EQ(device.channels(), 2);
}

TEST(DesktopPlatform, WithoutADisplayItRefusesWithAClearMessage) {
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  ScopedLogCapture log(StderrDuringCapture::Silence);
  DesktopPlatform platform;
  if (platform.ok()) GTEST_SKIP() << "this machine has a display without DISPLAY (a console)";
  EXPECT_NE(platform.error().find("no display"), std::string::npos) << platform.error();
  Scene scene;
  EXPECT_EQ(platform.Run(scene, [] { return false; }), 0);  // nothing to run on
  EXPECT_FALSE(platform.SaveScreenshot(::testing::TempDir() + "none.png"));
}

}  // namespace
}  // namespace regolith
