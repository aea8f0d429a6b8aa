// The player's death reloads the scene at the end of that frame; its sound, started on the
// player's own source just before everything is removed, is still heard after the reload (as
// the headless device hears it) and ends with its clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game_home_fixture.h"
#include "content/sounds.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "player/character_stats.h"

namespace regolith::game_home {
namespace {

using DeathSoundTest = GameHomeTest;

bool Playing(const RecordingAudioDevice& device, const std::string& clip) {
  const std::vector<std::string> now = device.playing();
  return std::find(now.begin(), now.end(), clip) != now.end();
}

TEST_F(DeathSoundTest, ThePlayersDeathIsHeardAfterTheReloadUntilItsClipEnds) {
  auto& device = *static_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());
  const int loads = scene->loadCount();
  player->GetComponent<PlayerStats>()->TakeDamage(1000);
  ASSERT_TRUE(Playing(device, "PlayerDeath"));
  Step();
  ASSERT_EQ(scene->loadCount(), loads + 1) << "death reloads the scene";

  Step();
  EXPECT_TRUE(Playing(device, "PlayerDeath"));
  float loudest = 0;
  for (float sample : device.Pull(4800, 48000)) loudest = std::max(loudest, std::abs(sample));
  EXPECT_GT(loudest, 0.01f) << "a tenth of a second of the mix is not silent";

  Step(static_cast<int>(std::ceil(PlayerDeathSound()->length() * 60)));
  EXPECT_FALSE(Playing(device, "PlayerDeath"));
  EXPECT_EQ(device.Count("PlayerDeath"), 1) << "started once, never again";
}

}  // namespace
}  // namespace regolith::game_home
