// The pause menu's operation, CarryKeeper::Store, in the real game scene: with the setting on it
// writes what the player carries at that moment into the kept records; with it off, or with the
// player dead, it writes nothing. (Runs of the program one after another are in
// tests/app/carry_test.cpp.)
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "core/storage/preference_store.h"
#include "inventory/pause_menu.h"
#include "items/inv_manager.h"
#include "persistence/game_settings.h"
#include "persistence/save_controller1.h"
#include "persistence/save_game.h"
#include "player/carry_keeper.h"
#include "player/character_stats.h"

namespace regolith::game_home {
namespace {

class CarryKeeperTest : public GameHomeTest {
 protected:
  void SetUp() override {
    SaveGame::Forget();
    GameHomeTest::SetUp();
    InvManager& inventories = *InvManager::instance;
    inventories.AddToInventory(MakeItem("Metall", 5), kPlayerInventory);
    inventories.GetInvent(kEquipmentInventory)->items[kWeaponSlot] = MakeItem(item_names::kSword);
    inventories.FireChanged();
    stats().currentOxygen = 31;
    Step();
  }
  void TearDown() override {
    GameHomeTest::TearDown();
    SaveGame::Forget();
  }
  static void KeepCarried(bool on) {
    SettingsValues values = GameSettings::Load();
    values.keepCarried = on;
    GameSettings::Store(values);
  }
  PlayerStats& stats() { return *player->GetComponent<PlayerStats>(); }
  static std::string KeptText() { return PreferenceStore::GetString(SaveController1::kKey); }
};

TEST_F(CarryKeeperTest, StoreWritesWhatThePlayerCarriesNowOnlyWithTheSettingOnAndThePlayerAlive) {
  ASSERT_TRUE(CarryKeeper::instance && CarryKeeper::instance->restored());
  CarryKeeper::instance->Store();
  EXPECT_EQ(KeptText(), "") << "the setting is off by default";
  EXPECT_TRUE(SaveGame::Instance().first);

  KeepCarried(true);
  CarryKeeper::instance->Store();
  const std::optional<SaveInv>& kept = SaveController1::instance->saveData;
  ASSERT_TRUE(kept);
  EXPECT_NE(KeptText(), "");
  EXPECT_TRUE(ExactEqual(kept->items[0], Vec3(2, 5, 0))) << ToString(kept->items[0]);     // 5 Metall
  EXPECT_TRUE(ExactEqual(kept->items2[1], Vec3(12, 1, 0))) << ToString(kept->items2[1]);  // the sword in hand
  EXPECT_FALSE(SaveGame::Instance().first);
  EXPECT_EQ(SaveGame::Instance().s.y, 31);

  // Dead, the player keeps nothing more: the scene's end clears what was kept.
  const std::string before = KeptText();
  InvManager::instance->AddToInventory(MakeItem("Oil", 2), kPlayerInventory);
  stats().dead = true;
  CarryKeeper::instance->Store();
  EXPECT_EQ(KeptText(), before);
}

// The game scene hands the pause menu the keeper's Store: pausing keeps what is carried then.
TEST_F(CarryKeeperTest, PausingTheGameKeepsWhatThePlayerCarries) {
  KeepCarried(true);
  ASSERT_TRUE(PauseMenu::instance);
  ASSERT_EQ(KeptText(), "");
  PauseMenu::instance->Pause();
  Step();
  EXPECT_NE(KeptText(), "");
  EXPECT_EQ(SaveGame::Instance().s.y, 31);
  PauseMenu::instance->Resume();
}

}  // namespace
}  // namespace regolith::game_home
