/*
 * Runs PreferenceStore against a real prefs.json in a folder of its own for each test. Values live
 * in memory until Save writes them, and Reset drops them so that the next access reads the file
 * again. The store is static, so its state carries over from call to call. The tests with a bad
 * file put it in place before the first access, because that access does the loading.
 */
#include <gtest/gtest.h>

#include "core/log/capture_sink.h"
#include "core/storage/preference_store.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using PreferenceStoreTest = TempDataFolder;

TEST_F(PreferenceStoreTest, MissingKeysReadAsEmptyAndNothingIsCreated) {
  EXPECT_EQ(PreferenceStore::GetString("volume"), "");
  EXPECT_FALSE(PreferenceStore::HasKey("volume"));
  // Deleting a missing key must not queue a write either; FileNames flushes the writers first, so
  // a queued file would show up.
  PreferenceStore::DeleteKey("volume");
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackAfterReload) {
  PreferenceStore::SetString("volume", "0.8");
  PreferenceStore::SetString("name", "Ada \"A\"");
  PreferenceStore::SetString("gone", "x");
  PreferenceStore::SetString("volume", "0.5");
  PreferenceStore::DeleteKey("gone");
  EXPECT_TRUE(PreferenceStore::HasKey("volume"));
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
  ASSERT_TRUE(PreferenceStore::Save());
  // "name" comes first although "volume" was set first, so the output does not follow the order of
  // the calls.
  EXPECT_EQ(ReadFile("prefs.json"), R"({"name":"Ada \"A\"","volume":"0.5"})");

  // Unsaved changes are not written; a reload reads the file again.
  PreferenceStore::SetString("volume", "1");
  PreferenceStore::Reset();
  EXPECT_EQ(PreferenceStore::GetString("volume"), "0.5");
  EXPECT_EQ(PreferenceStore::GetString("name"), "Ada \"A\"");
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
}

TEST_F(PreferenceStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (const std::string content : {R"({"volume":"0.5","level":3})", "[]", "{"}) {
    SCOPED_TRACE(content);
    // The store still holds "1" from the previous pass; without the reset it would not read the
    // new content. Removing the old copy frees the name corrupt-1 again.
    PreferenceStore::Reset();
    std::filesystem::remove(PathOf("prefs.json.corrupt-1"));
    WriteFile("prefs.json", content);

    ScopedLogCapture capture(StderrDuringCapture::Silence);
    // This access triggers the load, so the capture must already be in place. In the first content
    // one number among the strings rejects the whole file, its valid "volume" included.
    EXPECT_FALSE(PreferenceStore::HasKey("volume"));
    EXPECT_EQ(ReadFile("prefs.json.corrupt-1"), content);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, PathOf("prefs.json.corrupt-1").string()));

    PreferenceStore::SetString("volume", "1");
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(ReadFile("prefs.json"), R"({"volume":"1"})");
  }
}

TEST_F(PreferenceStoreTest, ADeeplyNestedFileIsKeptAside) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  WriteFile("prefs.json", deep);
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  EXPECT_FALSE(PreferenceStore::HasKey("volume"));
  // A top-level array is refused anyway, as "[]" is above, so only the message shows that the
  // depth limit stopped this one.
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "nested more than 64 levels deep"));
  EXPECT_EQ(ReadFile("prefs.json.corrupt-1"), deep);
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsLeftAloneAndNeverSavedOver) {
  // A directory under the file's name makes reading fail for any user, which permission bits would
  // not do for root.
  std::filesystem::create_directory(PathOf("prefs.json"));
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  EXPECT_FALSE(PreferenceStore::HasKey("volume"));
  PreferenceStore::SetString("volume", "1");
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("prefs.json")));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"prefs.json"});
  // One failed read and two refused saves give two errors: the second refusal is not logged again.
  EXPECT_EQ(capture->Count(LogLevel::Error, PathOf("prefs.json").string()), 2) << "the read, the refused save";
}

}  // namespace
}  // namespace regolith
