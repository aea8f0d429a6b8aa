/*
 * Follows a record between its cached instance and data5.json. Instance reads the file on first
 * use, Save queues a write of the cached values, Forget drops the cache and Load replaces its
 * contents from the file. ReadFile and WriteFile flush the queue first, so a test sees its own
 * saves on disk.
 */
#include <gtest/gtest.h>

#include "core/log/capture_sink.h"
#include "core/storage/background_writer.h"
#include "storage/test_records.h"
#include "support/temp_data_folder.h"

namespace regolith::storage_test {
namespace {

// The cached record is static and outlives a test, so it is forgotten on both sides of the body;
// otherwise a test could start with values from a folder already removed.
class RecordFileTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    SaveHome::Forget();
  }
  void TearDown() override {
    SaveHome::Forget();
    TempDataFolder::TearDown();
  }
};

TEST_F(RecordFileTest, InstanceLoadsOnceSaveWritesForgetRereads) {
  SaveHome& home = SaveHome::Instance();
  EXPECT_TRUE(home.v.empty());
  EXPECT_TRUE(FileNames().empty());

  home.v.push_back({1, 2, 3});
  ASSERT_TRUE(SaveHome::Save());
  // Only the record's own fields are stored, nothing of its base.
  EXPECT_EQ(ReadFile("data5.json"), R"({"v":[{"x":1.0,"y":2.0,"z":3.0}],"w":[]})");

  // The cached record is what the game sees until it is forgotten or reloaded.
  WriteFile("data5.json", R"({"w":[{"x":9}]})");
  EXPECT_EQ(&SaveHome::Instance(), &home);
  EXPECT_EQ(SaveHome::Instance().v.size(), 1u);

  SaveHome::Forget();
  // The new file has no "v", so it reads as empty and the point saved earlier does not survive.
  EXPECT_TRUE(SaveHome::Instance().v.empty());
  ASSERT_EQ(SaveHome::Instance().w.size(), 1u);
  EXPECT_EQ(SaveHome::Instance().w[0].x, 9.0f);

  WriteFile("data5.json", R"({"v":[{}]})");
  // Load rereads without a Forget, and a field the file lacks is cleared: "w" had one element and
  // now has none.
  SaveHome::Load();
  EXPECT_EQ(SaveHome::Instance().v.size(), 1u);
  EXPECT_TRUE(SaveHome::Instance().w.empty());
}

TEST_F(RecordFileTest, SaveWithoutInstanceStoresWhatTheFileHad) {
  // "gone" is no field of the record, so it is dropped on saving, while the missing "v" is written
  // as an empty list.
  WriteFile("data5.json", R"({"w":[{"x":1,"y":2,"z":3}],"gone":1})");
  ASSERT_TRUE(SaveHome::Save());
  EXPECT_EQ(ReadFile("data5.json"), R"({"v":[],"w":[{"x":1.0,"y":2.0,"z":3.0}]})");
}

TEST_F(RecordFileTest, FailedSaveKeepsTheRecordInMemory) {
  SaveHome::Instance().w.push_back({4, 5, 6});
  // The directory blocks the write. It is created after Instance, so the load itself finds no file
  // there.
  std::filesystem::create_directory(PathOf("data5.json"));

  ScopedLogCapture capture(StderrDuringCapture::Silence);
  EXPECT_TRUE(SaveHome::Save()) << "queued; the writer finds out";
  // Save has only queued the write; without waiting here the log could be checked before the
  // failure happens.
  BackgroundWriter::Flush();
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Could not write \"" + PathOf("data5.json").string()));
  ASSERT_EQ(SaveHome::Instance().w.size(), 1u);

  std::filesystem::remove(PathOf("data5.json"));
  ASSERT_TRUE(SaveHome::Save());
  EXPECT_EQ(ReadFile("data5.json"), R"({"v":[],"w":[{"x":4.0,"y":5.0,"z":6.0}]})");
}

}  // namespace
}  // namespace regolith::storage_test
