// Saves go to the background writer: they return at once, a load sees what is still queued, a burst
// of saves of one file is written once with the newest text, and Flush puts everything on disk.
#include <gtest/gtest.h>

#include "core/storage/background_writer.h"
#include "core/storage/preference_store.h"
#include "storage/test_records.h"
#include "support/temp_data_folder.h"

namespace regolith::storage_test {
namespace {

class BackgroundWriterTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    SaveHome::Forget();
  }
  void TearDown() override {
    BackgroundWriter::Resume();
    SaveHome::Forget();
    TempDataFolder::TearDown();
  }
  // On disk right now, without waiting for the writer (Exists waits).
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(root / name); }
};

TEST_F(BackgroundWriterTest, ALoadSeesTheSaveStillQueued) {
  BackgroundWriter::Pause();
  SaveHome::Instance().v.push_back({1, 2, 3});
  ASSERT_TRUE(SaveHome::Save());
  SaveHome::Instance().v.push_back({4, 5, 6});  // after the save: not part of it
  PreferenceStore::SetString("volume", "0.5");
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_FALSE(OnDisk("data5.json"));
  EXPECT_FALSE(OnDisk("prefs.json"));

  // As after a scene reload: the records are read again while the writes wait.
  SaveHome::Load();
  EXPECT_EQ(SaveHome::Instance().v, std::vector<Vec3>{Vec3(1, 2, 3)});
  PreferenceStore::Reset();
  EXPECT_EQ(PreferenceStore::GetString("volume"), "0.5");

  BackgroundWriter::Resume();
  EXPECT_EQ(ReadFile("data5.json"), R"({"v":[{"x":1.0,"y":2.0,"z":3.0}],"w":[]})");
  EXPECT_EQ(ReadFile("prefs.json"), R"({"volume":"0.5"})");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"data5.json", "prefs.json"}));
}

TEST_F(BackgroundWriterTest, QueuedSavesOfOneFileAreWrittenOnceWithTheNewestText) {
  BackgroundWriter::Pause();
  const std::uint64_t before = BackgroundWriter::writeCount();
  for (int i = 0; i < 5; ++i) {
    SaveHome::Instance().w.push_back({static_cast<float>(i), 0, 0});
    ASSERT_TRUE(SaveHome::Save());
  }
  PreferenceStore::SetString("volume", "1");
  ASSERT_TRUE(PreferenceStore::Save());
  BackgroundWriter::Flush();  // resumes

  EXPECT_EQ(BackgroundWriter::writeCount() - before, 2u);
  SaveHome::Forget();
  EXPECT_EQ(SaveHome::Instance().w.size(), 5u);
  EXPECT_EQ(ReadFile("prefs.json"), R"({"volume":"1"})");
}

}  // namespace
}  // namespace regolith::storage_test
