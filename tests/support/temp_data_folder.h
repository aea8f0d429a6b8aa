// Test fixture: every test gets its own empty data folder under the system temp folder, removed
// afterwards, a preference store that has loaded nothing yet, and no storage problems reported.
// Saves are written by the background writer, event lines by the background appender: the
// helpers that look at or change files wait for the writes queued so far, so a test reads what it
// saved.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/storage/background_appender.h"
#include "core/storage/background_writer.h"
#include "core/storage/data_folder.h"
#include "core/storage/preference_store.h"
#include "core/storage/storage_problems.h"

namespace regolith {

class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "regolith-storage-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    DataFolder::Set(root);
    PreferenceStore::Reset();
    StorageProblems::Clear();
  }

  void TearDown() override {
    FlushWrites();
    PreferenceStore::Reset();
    StorageProblems::Clear();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path PathOf(const std::string& name) const { return root / name; }

  static void FlushWrites() {
    BackgroundWriter::Flush();
    BackgroundAppender::Flush();
  }

  std::string ReadFile(const std::string& name) const {
    FlushWrites();
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WriteFile(const std::string& name, const std::string& text) const {
    FlushWrites();
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

  // Sorted names of everything in the data folder (hidden temporary files included).
  std::vector<std::string> FileNames() const {
    FlushWrites();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  bool Exists(const std::string& name) const {
    FlushWrites();
    return std::filesystem::exists(PathOf(name));
  }

  std::filesystem::path root;
};

}  // namespace regolith
