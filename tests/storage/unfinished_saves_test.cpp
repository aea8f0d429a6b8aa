// Start-up removes what interrupted saves left behind, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/storage/data_folder.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using UnfinishedSavesTest = TempDataFolder;

TEST_F(UnfinishedSavesTest, OnlyTheAtomicSavesOwnTemporaryFilesAreRemoved) {
  // A match needs a leading dot, a name, ".tmp-" and exactly six letters or digits. The hidden
  // names in the kept list each break one part of that.
  const std::vector<std::string> leftovers = {".data5.json.tmp-Ab3xYz", ".prefs.json.tmp-000000", ".a.tmp-zzzzzz"};
  const std::vector<std::string> kept = {
      "data5.json",
      "prefs.json",
      "regolith.log",
      "data5.json.tmp-Ab3xYz",  // not hidden
      ".data5.json.tmp-Ab3xY",  // five random letters
      ".data5.json.tmp-Ab3xYzq",
      ".data5.json.tmp-Ab_xYz",  // not a letter or digit
      ".tmp-Ab3xYz",             // no file name
      ".data5.json.bak-Ab3xYz",
      ".data5.json.tmp-Ab3xYz.corrupt-1",
  };
  for (const std::string& name : leftovers) WriteFile(name, "{\"v\":[");
  for (const std::string& name : kept) WriteFile(name, "{}");
  // Matching names are not enough: a folder and a link must stay. The link points to an existing
  // regular file, so a type check that followed links would wrongly count it.
  std::filesystem::create_directory(PathOf(".folder.tmp-Ab3xYz"));
  std::filesystem::create_symlink(PathOf("data5.json"), PathOf(".link.tmp-Ab3xYz"));

  ScopedLogCapture capture(StderrDuringCapture::Silence);
  EXPECT_EQ(DataFolder::RemoveUnfinishedSaves(), 3);

  std::vector<std::string> expected = kept;
  expected.push_back(".folder.tmp-Ab3xYz");
  expected.push_back(".link.tmp-Ab3xYz");
  // FileNames returns sorted names, so the expected list must be sorted too.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(), expected);
  for (const std::string& name : leftovers) EXPECT_TRUE(capture->Contains(LogLevel::Info, PathOf(name).string()));
  // The file behind the link must be untouched as well.
  EXPECT_EQ(ReadFile("data5.json"), "{}");
}

TEST_F(UnfinishedSavesTest, AFolderThatDoesNotExistYetIsNotCreated) {
  // The path is checked through root directly, as the data folder itself now points to the missing
  // one. The next SetUp sets it again.
  DataFolder::Set(root / "not-yet");
  EXPECT_EQ(DataFolder::RemoveUnfinishedSaves(), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "not-yet"));
}

}  // namespace
}  // namespace regolith
