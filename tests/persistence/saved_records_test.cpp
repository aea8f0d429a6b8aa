// The saved records: the player's game record and the inventories' file record (file pattern,
// missing and corrupt files), and the two stores of slot inventories under preference keys
// (their slot codes, any length on reading, a missing or bad key, load on creation and store
// when disabled).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/storage/preference_store.h"
#include "persistence/game_data_controller.h"
#include "persistence/save_controller1.h"
#include "persistence/save_game.h"
#include "persistence/save_invents.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

// The count set here is also the definition's own count, which comes back when a record stores a
// count of 0. Metall is defined with 3, so a stored (2, 0, 0) reads as Metall 3.
ItemPtr Definition(const std::string& name, int count = 1) {
  auto item = std::make_shared<Item>();
  item->name = name;
  item->countInSlot = count;
  item->maxCountInSlot = 10;
  return item;
}
// Builds a separate object that shares only its name with an entry of the fixture's definitions,
// so the controllers have to number it by name and not by pointer.
ItemPtr Stack(const std::string& name, int count) {
  ItemPtr item = Definition(name);
  item->countInSlot = count;
  return item;
}

// Prints each vector as whole numbers joined by commas, so (2, 5, 0) and (0, 0, 0) give "2,5,0
// 0,0,0". The casts drop fractions, which is enough for slot numbers and counts.
std::string Codes(const std::vector<Vec3>& entries) {
  std::string text;
  for (const Vec3& v : entries)
    text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(v.x)) + "," +
            std::to_string(static_cast<int>(v.y)) + "," + std::to_string(static_cast<int>(v.z));
  return text;
}
// An empty slot is printed as "-", so the text shows the number of slots and the position of the
// empty ones too.
std::string Slots(const std::vector<ItemPtr>& slots) {
  std::string text;
  for (const ItemPtr& item : slots)
    text += (text.empty() ? "" : ", ") + (item ? item->name + " " + std::to_string(item->countInSlot) : "-");
  return text;
}

// Both records are held behind static calls, so one loaded by an earlier test would be returned in
// place of this test's file. They are therefore forgotten before each test and again after it.
class RecordFilesTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    SaveGame::Forget();
    SaveInvents::Forget();
  }
  void TearDown() override {
    SaveGame::Forget();
    SaveInvents::Forget();
    TempDataFolder::TearDown();
  }
};

TEST_F(RecordFilesTest, AMissingGameRecordGivesTheDefaultsAndCreatesNothing) {
  const SaveGame& record = SaveGame::Instance();
  EXPECT_TRUE(record.first);
  EXPECT_EQ(record.s, Vec3(100, 25, 100));
  EXPECT_FALSE(Exists("data.json"));
}

// The comparison fixes the exact text: the key order, no spaces, and a decimal part even on whole
// numbers. Forget then drops the record in memory, so the last check has to read the file.
TEST_F(RecordFilesTest, TheGameRecordIsStoredAsOneLineAndReadBack) {
  SaveGame::Instance().first = false;
  SaveGame::Instance().s = Vec3(80, 12.5f, 99);
  ASSERT_TRUE(SaveGame::Save());
  EXPECT_EQ(ReadFile("data.json"), R"({"first":false,"s":{"x":80.0,"y":12.5,"z":99.0}})");
  SaveGame::Forget();
  EXPECT_EQ(SaveGame::Instance().s, Vec3(80, 12.5f, 99));
}

// This text is well-formed JSON, but "first" is a string and "s" has only x. The record is
// rejected as a whole: x stays 100 and does not become the stored 1.
TEST_F(RecordFilesTest, ACorruptGameRecordIsKeptAsideAndPlayStartsFromTheDefaults) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  WriteFile("data.json", R"({"first":"yes","s":{"x":1}})");
  EXPECT_TRUE(SaveGame::Instance().first);
  EXPECT_EQ(SaveGame::Instance().s, Vec3(100, 25, 100));
  EXPECT_TRUE(Exists("data.json.corrupt-1"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "data.json"));
}

// Only inv3 is set, yet the other seven are written too, as zero vectors.
TEST_F(RecordFilesTest, TheInventoriesFileHoldsItsEightVectors) {
  SaveInvents::Instance().inv3 = Vec3(1, 2, 3);
  ASSERT_TRUE(SaveInvents::Save());
  EXPECT_EQ(ReadFile("data20.json"),
            R"({"inv0":{"x":0.0,"y":0.0,"z":0.0},"inv1":{"x":0.0,"y":0.0,"z":0.0},"inv2":{"x":0.0,"y":0.0,"z":0.0},)"
            R"("inv3":{"x":1.0,"y":2.0,"z":3.0},"inv4":{"x":0.0,"y":0.0,"z":0.0},"inv5":{"x":0.0,"y":0.0,"z":0.0},)"
            R"("inv6":{"x":0.0,"y":0.0,"z":0.0},"inv7":{"x":0.0,"y":0.0,"z":0.0}})");
}

// The two controllers, each on an object of a small scene.
class InventoryStoresTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Time::Reset();
    GameDataController::saveData.reset();
    // A definition's index is its slot number, and number 0 means an empty slot, so the first
    // entry is null. Oil is 1, Metall 2 and Sword 3.
    definitions = {nullptr, Definition("Oil"), Definition("Metall", 3), Definition("Sword")};
  }
  // The scene goes first, because its controllers store their records as it is destroyed. That has
  // to happen before the static record is cleared and the base fixture is torn down.
  void TearDown() override {
    scene.reset();
    GameDataController::saveData.reset();
    TempDataFolder::TearDown();
  }
  // Loads the scene: both controllers wake (and load their records).
  void Load() {
    // Each call builds a new scene and points holder, first and second into it. The definitions
    // are handed over inside the builder, since both controllers need them to turn numbers into
    // items.
    scene = std::make_unique<Scene>();
    scene->SetBuilder([this](Scene& s) {
      holder = s.CreateObject("Stores");
      first = holder->AddComponent<SaveController1>();
      first->definitions = definitions;
      second = holder->AddComponent<GameDataController>();
      second->definitionItems = definitions;
    });
    scene->Load();
  }
  std::string Stored(const char* key) const {
    FlushWrites();
    return PreferenceStore::GetString(key);
  }

  std::vector<ItemPtr> definitions;
  std::unique_ptr<Scene> scene;
  // These three point into the scene and dangle once it is reset.
  SceneObject* holder = nullptr;
  SaveController1* first = nullptr;
  GameDataController* second = nullptr;
};

TEST_F(InventoryStoresTest, FirstStartLoadsNoRecordAndDisablingStoresEmptyText) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Load();
  EXPECT_FALSE(first->saveData.has_value());
  EXPECT_TRUE(log->Contains(LogLevel::Info, "LOOOAD "));
  holder->SetActive(false);
  // Deactivating the holder disables its controllers, which makes them store. HasKey shows that an
  // entry really was written, even though its text is empty.
  EXPECT_TRUE(PreferenceStore::HasKey("GameData3"));
  EXPECT_EQ(PreferenceStore::GetString("GameData3"), "");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "SAAAAVE "));
  EXPECT_NE(ReadFile("prefs.json").find("\"GameData3\":\"\""), std::string::npos);
}

TEST_F(InventoryStoresTest, SaveController1NumbersSlotsByDefinitionName) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Load();
  // Metall is definition 2 with count 5, giving (2, 5, 0). The null slot gives (0, 0, 0), Oil
  // gives (1, 1, 0), and the three slots are filled up to eight.
  first->SetItems({Stack("Metall", 5), nullptr, Stack("Oil", 1)});
  ASSERT_TRUE(first->saveData.has_value());
  EXPECT_EQ(Codes(first->saveData->items), "2,5,0 0,0,0 1,1,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "From Inv 0  (x=2 y=5)"));

  // Every slot of a player inventory with the backpack; a name no definition has is (0, count).
  std::vector<ItemPtr> twelve(12);
  // Twelve slots stay twelve, so Sword in the last one is kept as (3, 1, 0). The unknown item
  // keeps its count of 6 but gets number 0, and so reads back as an empty slot.
  twelve[11] = Stack("Sword", 1);
  twelve[4] = Stack("Unknown", 6);
  first->SetItems2(twelve);
  EXPECT_EQ(Codes(first->saveData->items2), "0,0,0 0,0,0 0,0,0 0,0,0 0,6,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 3,1,0");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "From 222 Inv 11  (x=3 y=1)"));
  // Nothing has been disabled yet, so this text was stored by the setters themselves.
  EXPECT_EQ(Stored("GameData3").substr(0, 30), R"({"items":[{"x":2.0,"y":5.0,"z")");

  // Back: a count of 0 keeps the definition's own, number 0 and unknown names are empty slots.
  first->saveData->items = {Vec3(2, 0, 0), Vec3(1, 4, 0), Vec3(0, 6, 0)};
  // Three entries still decode to eight slots, the missing ones being empty, while the twelve
  // entries of the second list decode to twelve.
  EXPECT_EQ(Slots(first->GetItems()), "Metall 3, Oil 4, -, -, -, -, -, -");
  EXPECT_EQ(Slots(first->GetItems2()), "-, -, -, -, -, -, -, -, -, -, -, Sword 1");
  // If a slot shared the definition's object, changing the count in that slot would also change
  // the definition used by later decoding.
  EXPECT_NE(first->GetItems()[0], definitions[2]) << "decoding makes clones";
}

TEST_F(InventoryStoresTest, StoredRecordsComeBackWhenTheControllersAreCreated) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Load();
  first->SetItems({Stack("Sword", 1)});
  GameDataController::SetItems({Stack("Metall", 7)});
  scene.reset();  // the scene goes: both store what they hold
  // The preference store and the static record both outlive the scene. Unless both are dropped,
  // the second Load could find the values in memory and the test would not show that they were
  // read from the file.
  PreferenceStore::Reset();
  GameDataController::saveData.reset();

  Load();
  ASSERT_TRUE(first->saveData.has_value());
  EXPECT_EQ(Slots(first->GetItems()), "Sword 1, -, -, -, -, -, -, -");
  ASSERT_TRUE(GameDataController::saveData.has_value());
  EXPECT_EQ(Codes(GameDataController::saveData->items), "2,7,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0");
}

// Sword has a definition but is stored as (0, 0, 0) here. Metall 1 is stored as (2, 0, 0), and a
// count of 0 takes the definition's count, so it reads back as Metall 3, while Oil 3 keeps its
// count.
TEST_F(InventoryStoresTest, GameDataControllerKnowsOnlyOilAndMetall) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Load();
  // Without a record the result is no value at all, as opposed to a list of empty slots.
  EXPECT_FALSE(GameDataController::GetItems2().has_value());
  GameDataController::SetItems({Stack("Metall", 1), Stack("Oil", 3), Stack("Sword", 1), nullptr});
  EXPECT_EQ(Codes(GameDataController::saveData->items), "2,0,0 1,3,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "1 Set (1.00, 3.00, 0.00)"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "0 svsv (2.00, 0.00, 0.00) "));
  const auto slots = GameDataController::GetItems2();
  ASSERT_TRUE(slots.has_value());
  EXPECT_EQ(Slots(*slots), "Metall 3, Oil 3, -, -, -, -, -, -");
}

TEST_F(InventoryStoresTest, BadOrShortTextUnderAKeyLeavesTheRecordAsItWas) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  PreferenceStore::SetString("GameData2", "{}");
  PreferenceStore::SetString("GameData3", R"({"items":[{"x":"two"}]})");
  // Set before Load, because the controllers read their keys when they are created. The two
  // characters under GameData2 are too short to be read, so this single entry must come through
  // unchanged.
  GameDataController::saveData = SaveInv{{Vec3(1, 2, 0)}, {}};
  Load();
  EXPECT_FALSE(first->saveData.has_value());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "\"GameData3\""));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "items[0].x"));
  ASSERT_TRUE(GameDataController::saveData.has_value()) << "text under 10 characters is not read";
  EXPECT_EQ(Codes(GameDataController::saveData->items), "1,2,0");

  // A record that was loaded stays when the text later goes bad.
  first->SetItems({Stack("Oil", 2)});
  PreferenceStore::SetString("GameData3", "not json at all");
  // LoadData is called directly to read the key again without building a new scene. The failed
  // parse must leave Oil 2 in place and not clear it.
  first->LoadData();
  ASSERT_TRUE(first->saveData.has_value());
  EXPECT_EQ(Codes(first->saveData->items).substr(0, 5), "1,2,0");
  // Readers take records of any length: an older eight-entry form and a shorter one.
  PreferenceStore::SetString("GameData3", R"({"items":[{"x":1.0,"y":2.0,"z":0.0}]})");
  first->LoadData();
  EXPECT_EQ(Slots(first->GetItems()), "Oil 2, -, -, -, -, -, -, -");
}

}  // namespace
}  // namespace regolith
