/*
 * Follows log lines from the call to where they end up: capture sinks, stderr and files, along
 * with the function that shortens text for logging. Sinks, levels and the debug switch belong to
 * the whole process, so each test that changes them puts them back. ScopedLogCapture collects
 * lines for its scope and here also keeps them off stderr. A file sink writes from its own thread,
 * so its file can lag behind the calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/log/file_sink.h"
#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

TEST(Log, CaptureSeesEveryLineWithItsLevel) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  Log::Info("loaded data5.json");
  Log::Warning("slot 3 is full");
  Log::Error("could not save data5.json");
  Log::Write(LogLevel::Warning, "slot 4 is full");

  ASSERT_EQ(capture->lines().size(), 4u);
  EXPECT_EQ(capture->lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture->lines()[1].text, "slot 3 is full");
  // Without a level the count covers all of them: here one info line and one error.
  EXPECT_EQ(capture->Count("data5.json"), 2);
  EXPECT_EQ(capture->Count(LogLevel::Warning, "is full"), 2);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "could not save"));
  EXPECT_FALSE(capture->Contains(LogLevel::Info, "could not save"));
  capture->Clear();
  EXPECT_FALSE(capture->Contains("slot"));
}

TEST(Log, RemovedSinksHearNothingMore) {
  auto sink = std::make_shared<CaptureSink>();
  Log::AddSink(sink);
  // Adding the same sink again has no effect: "one" is heard once, and a single RemoveSink is
  // enough.
  Log::AddSink(sink);
  {
    ScopedLogCapture quiet(StderrDuringCapture::Silence);
    Log::Info("one");
    Log::RemoveSink(sink);
    Log::Info("two");
  }
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_EQ(sink->lines()[0].text, "one");
}

TEST(Log, StderrShowsEveryLevelByDefaultAndCanBeNarrowedOrSilenced) {
  ASSERT_TRUE(Log::StderrEnabled());
  testing::internal::CaptureStderr();
  Log::Info("a");
  Log::Warning("b");
  Log::Error("c");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] a\n[warning] b\n[error] c\n");

  testing::internal::CaptureStderr();
  // Sets the lowest level that stderr shows. It goes back to Info below, or later tests would miss
  // lines.
  Log::SetStderrLevel(LogLevel::Warning);
  Log::Info("hidden");
  Log::Warning("shown");
  Log::SetStderrLevel(LogLevel::Info);
  {
    ScopedLogCapture capture(StderrDuringCapture::Silence);
    Log::Error("captured only");
    EXPECT_TRUE(capture->Contains("captured only"));
  }
  // Shows that the silence ended with the capture's scope and that the level is Info again.
  Log::Info("back");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] shown\n[info] back\n");
}

// Per-frame traces: nothing while debug lines are off (the default), every sink while they are
// on, and stderr only when its level is lowered to them.
TEST(Log, DebugLinesGoNowhereUntilSwitchedOnAndStayOffStderrAtItsDefaultLevel) {
  ASSERT_FALSE(Log::DebugEnabled());
  auto sink = std::make_shared<CaptureSink>();
  Log::AddSink(sink);
  testing::internal::CaptureStderr();
  Log::Debug("off");
  // The general call obeys the debug switch just as Log::Debug does.
  Log::Write(LogLevel::Debug, "off too");
  Log::SetDebugEnabled(true);
  // Reaches the sink but not stderr, whose level is still Info; "shown" reaches both once that
  // level is lowered.
  Log::Debug("on");
  Log::SetStderrLevel(LogLevel::Debug);
  Log::Debug("shown");
  Log::SetStderrLevel(LogLevel::Info);
  Log::SetDebugEnabled(false);
  Log::Debug("off again");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[debug] shown\n");
  Log::RemoveSink(sink);
  ASSERT_EQ(sink->lines().size(), 2u);
  EXPECT_EQ(sink->lines()[0].level, LogLevel::Debug);
  EXPECT_EQ(sink->lines()[0].text, "on");
}

TEST(Log, LinesFromSeveralThreadsArriveWhole) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // All threads must be done before the lines are read and counted.
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(capture->lines().size(), 2000u);
  // Two lines mixed together would spoil this text in one of them and leave a thread short of 500.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(capture->Count("thread " + std::to_string(t) + " line "), 500);
}

TEST(PrintableExcerpt, EscapesWhatIsNotPlainTextAndCutsLongText) {
  struct Case {
    std::string text;
    size_t maxChars;
    std::string expected;
  };
  // The limit counts characters after escaping, without the dots: "abcdefghi\n" would take 9 + 2 =
  // 11, so the whole escape is dropped. The text with a NUL needs its length, 13, or it would end
  // at the NUL, and its literal is split because \x07 would otherwise take in the d and e that
  // follow.
  const Case cases[] = {
      {"plain \"text\" stays", 60, "plain \"text\" stays"},
      {"tab\tnew\nline\rback\\slash", 60, "tab\\tnew\\nline\\rback\\\\slash"},
      {std::string("nul\0bell\x07"
                   "del\x7f",
                   13),
       60, "nul\\x00bell\\x07del\\x7f"},
      {"caf\xc3\xa9 \xff", 60, "caf\\xc3\\xa9 \\xff"},
      {std::string(100, 'a'), 10, "aaaaaaaaaa..."},
      {"abcdefghij", 10, "abcdefghij"},
      {"abcdefghi\n", 10, "abcdefghi..."},  // an escape is never cut in two
      {"", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(PrintableExcerpt(c.text, c.maxChars), c.expected);
  }
  // With the default limit even a huge text comes out as kExcerptChars characters and three dots.
  EXPECT_EQ(PrintableExcerpt(std::string(10'000'000, 'x')).size(), kExcerptChars + 3);
}

using FileSinkTest = TempDataFolder;

TEST_F(FileSinkTest, AppendsLinesCreatingItsFolder) {
  WriteFile("old.log", "[info] earlier run\n");
  auto sink = std::make_shared<FileSink>(root / "logs" / "run.log");
  auto appended = std::make_shared<FileSink>(PathOf("old.log"));
  ScopedLogCapture quiet(StderrDuringCapture::Silence);
  Log::AddSink(sink);
  Log::AddSink(appended);
  Log::Info("started");
  // An error pushes out the lines waiting before it. Both sinks are still held when the files are
  // read, so their destruction is not what completes the files.
  Log::Error("lost \"x\"");
  Log::RemoveSink(sink);
  Log::RemoveSink(appended);
  EXPECT_EQ(ReadFile("logs/run.log"), "[info] started\n[error] lost \"x\"\n");
  EXPECT_EQ(ReadFile("old.log"), "[info] earlier run\n[info] started\n[error] lost \"x\"\n");
}

TEST_F(FileSinkTest, InfoLinesReachTheFileWhileTheSinkLivesAndTheRestWhenItGoes) {
  auto sink = std::make_shared<FileSink>(PathOf("run.log"));
  ScopedLogCapture quiet(StderrDuringCapture::Silence);
  Log::AddSink(sink);
  std::string expected;
  // Logs a range of lines and extends the expected text with them, so the two cannot drift apart.
  auto logLines = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      Log::Info("line " + std::to_string(i));
      expected += "[info] line " + std::to_string(i) + "\n";
    }
  };
  logLines(0, 100);
  // Written by the sink's thread, with no error to push them out: they come without waiting
  // for the sink's end (the wait only gives a loaded machine time).
  for (int tries = 0; tries < 10000 && ReadFile("run.log") != expected; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop above gives up after 10,000 tries, so lines that never arrive fail here instead of
  // hanging the test.
  EXPECT_EQ(ReadFile("run.log"), expected);
  logLines(100, 300);
  // The log shares ownership of the sink, so it has to let go first; only then does reset destroy
  // the sink.
  Log::RemoveSink(sink);
  sink.reset();
  EXPECT_EQ(ReadFile("run.log"), expected) << "the lines still waiting are written when the sink goes";
}

TEST_F(FileSinkTest, SinkThatCannotOpenItsFileStaysSilent) {
  WriteFile("blocker", "x");
  FileSink sink(root / "blocker" / "run.log");
  // Called directly, without the log. Neither write may throw or create anything, and the sink
  // reports its state through healthy() alone.
  sink.Write(LogLevel::Error, "nowhere to go");
  sink.Write(LogLevel::Error, "still nowhere");
  EXPECT_FALSE(sink.healthy());
  EXPECT_EQ(ReadFile("blocker"), "x");
}

}  // namespace
}  // namespace regolith
