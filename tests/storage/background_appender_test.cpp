// Event lines go to the background appender: appended in the order handed over, to files and
// folders made as needed, and a file that cannot be opened loses its text and says so, without
// holding up the others.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/storage/background_appender.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using BackgroundAppenderTest = TempDataFolder;

std::mutex failedMutex;
std::vector<std::filesystem::path> failed;  // paths the appender could not open, in order

void RememberFailure(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(failedMutex);
  failed.push_back(path);
}

TEST_F(BackgroundAppenderTest, LinesLandInTheOrderHandedOverAfterWhatTheFilesHeld) {
  WriteFile("events.jsonl", "earlier\n");
  for (int i = 0; i < 200; ++i) {
    BackgroundAppender::Append(PathOf("events.jsonl"), "e" + std::to_string(i) + "\n");
    if (i % 3 == 0) BackgroundAppender::Append(PathOf("new/other.jsonl"), "o" + std::to_string(i) + "\n");
  }
  std::string events = "earlier\n", other;
  for (int i = 0; i < 200; ++i) {
    events += "e" + std::to_string(i) + "\n";
    if (i % 3 == 0) other += "o" + std::to_string(i) + "\n";
  }
  EXPECT_EQ(ReadFile("events.jsonl"), events);
  EXPECT_EQ(ReadFile("new/other.jsonl"), other) << "its folder is made";
}

TEST_F(BackgroundAppenderTest, AFileThatCannotBeOpenedLosesItsTextAndReportsEachPiece) {
  failed.clear();
  std::filesystem::create_directory(PathOf("taken.jsonl"));  // a folder where the file would be
  BackgroundAppender::Append(PathOf("taken.jsonl"), "a\n", &RememberFailure);
  BackgroundAppender::Append(PathOf("good.jsonl"), "b\n", &RememberFailure);
  BackgroundAppender::Append(PathOf("taken.jsonl"), "c\n", &RememberFailure);
  BackgroundAppender::Append(PathOf("taken.jsonl"), "d\n");  // nobody to tell
  BackgroundAppender::Flush();
  EXPECT_EQ(failed, (std::vector<std::filesystem::path>{PathOf("taken.jsonl"), PathOf("taken.jsonl")}));
  EXPECT_EQ(ReadFile("good.jsonl"), "b\n");
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("taken.jsonl")));
}

}  // namespace
}  // namespace regolith
