// The settings kept in the preference store: defaults while nothing is stored, a stored set read
// back after a restart, and stored text that is not a value falling back to the default.
#include "persistence/game_settings.h"

#include <gtest/gtest.h>

#include "core/storage/preference_store.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

class GameSettingsTest : public TempDataFolder {};

TEST_F(GameSettingsTest, DefaultsApplyUntilASetIsStoredAndTheStoredSetSurvivesARestart) {
  EXPECT_EQ(GameSettings::Load(), SettingsValues{});

  SettingsValues chosen;
  chosen.masterVolume = 0.25F;
  chosen.fullscreen = true;
  chosen.interfaceScale = 1.25F;
  chosen.tapToMove = true;
  chosen.survivalDrain = false;
  chosen.keepCarried = true;
  GameSettings::Store(chosen);
  FlushWrites();
  PreferenceStore::Reset();  // as the next run would find the file

  EXPECT_EQ(GameSettings::Load(), chosen);
}

TEST_F(GameSettingsTest, StoredTextThatIsNoValueFallsBackAndNumbersAreClamped) {
  struct Case {
    const char* volume;
    const char* scale;
    const char* drain;
    float wantVolume;
    float wantScale;
    bool wantDrain;
  };
  const Case cases[] = {
      {"loud", "", "maybe", 1, 1, true},
      {"0.5x", "nan", "off", 1, 1, false},
      {"-3", "9", "on", 0, GameSettings::kMaxInterfaceScale, true},
      {"0.75", "0.1", "", 0.75F, GameSettings::kMinInterfaceScale, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.volume) + " / " + c.scale + " / " + c.drain);
    PreferenceStore::SetString(GameSettings::kMasterVolumeKey, c.volume);
    PreferenceStore::SetString(GameSettings::kInterfaceScaleKey, c.scale);
    PreferenceStore::SetString(GameSettings::kSurvivalDrainKey, c.drain);
    const SettingsValues values = GameSettings::Load();
    EXPECT_FLOAT_EQ(values.masterVolume, c.wantVolume);
    EXPECT_FLOAT_EQ(values.interfaceScale, c.wantScale);
    EXPECT_EQ(values.survivalDrain, c.wantDrain);
  }
}

TEST_F(GameSettingsTest, ACorruptPreferenceFileIsKeptAsideAndTheDefaultsApply) {
  WriteFile(PreferenceStore::kFileName, "{\"masterVolume\": [1, 2");
  EXPECT_EQ(GameSettings::Load(), SettingsValues{});
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    keptAside |= entry.path().filename().string().rfind("prefs.json.", 0) == 0;
  }
  EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace regolith
