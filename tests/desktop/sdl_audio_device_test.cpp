// The desktop sound output, with SDL's stand-in audio drivers (no sound card needed).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/audio/audio_system.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/sdl_audio_device.h"
#include "support/scoped_env.h"

namespace regolith {
namespace {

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
