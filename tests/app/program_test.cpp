// The regolith program end to end: headless runs, what they write, and refusals of bad flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

class ProgramTest : public TempDataFolder {};

// Three runs share one data folder, so their order matters: the second run's previous log must be
// the first run's, and the 120 frames asked for here are the text looked for there.
TEST_F(ProgramTest, HeadlessGameRunReportsGameStartToEveryClient) {
  auto data = root / "data";
  auto r = RunRegolith({"--headless", "--scene", "game", "--frames", "120", "--data-dir", data.string(), "--seed", "7"},
                       root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(Slurp(data / "regolith.log").find("[info] Send: gameStart(null)"), std::string::npos);
  std::string events = Slurp(data / "analytics.jsonl");
  for (const char* client : {"event-tracker", "attribution", "app-events"}) {
    // The needle is the opening of a client's record, up to its name, so it marks where that
    // record starts.
    std::string needle = std::string("{\"client\":\"") + client + "\"";
    size_t at = events.find(needle);
    // This has to stop the test: with npos in `at`, the searches below would start from
    // meaningless positions, and `at + 1` would wrap round to 0.
    ASSERT_NE(at, std::string::npos) << client;
    EXPECT_NE(events.find("\"event\":\"gameStart\"", at), std::string::npos) << client;
    // Starting one character on skips the match already found, so a second record of this client
    // fails here, whatever its event is.
    EXPECT_EQ(events.find(needle, at + 1), std::string::npos) << "gameStart twice for " << client;
  }

  // A second run keeps the first run's log beside its own.
  ASSERT_EQ(RunRegolith({"--headless", "--frames", "5", "--data-dir", data.string()}, root).exitCode, 0);
  EXPECT_NE(Slurp(data / "regolith.previous.log").find("ran 120 frames"), std::string::npos);
  EXPECT_NE(Slurp(data / "regolith.log").find("ran 5 frames"), std::string::npos);
  ASSERT_EQ(RunRegolith({"--headless", "--frames", "1", "--data-dir", data.string()}, root).exitCode, 0);
  // The newline is part of the search, so the singular is checked too: "ran 1 frames" would not
  // match.
  EXPECT_NE(Slurp(data / "regolith.log").find("Regolith: ran 1 frame\n"), std::string::npos);
}

TEST_F(ProgramTest, BadFlagsAreRefusedWithOneLineAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is what follows "regolith: " and may stop short of the line's end. In the last
  // two cases the program gets a real line break and a byte of value 1 and must print them as
  // escapes, and an option of 5002 characters must be cut to 60, the two dashes and 58 x's, before
  // the dots.
  const std::vector<Case> cases = {
      {{"--headless", "--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--frames", "ten"}, "--frames needs a whole number of at least 1, got 'ten'"},
      {{"--headless", "--frames", "0"}, "--frames needs a whole number of at least 1, got '0'"},
      {{"--headless", "--frames"}, "--frames needs a number of frames"},
      {{"--headless", "--seconds", "-1"}, "--seconds needs a positive number, got '-1'"},
      {{"--headless", "--seed", "1.5"}, "--seed needs a whole number"},
      {{"--headless", "--scene", "moon"}, "unknown scene 'moon'"},
      {{"--headless", "--size", "12x"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--data-dir"}, "--data-dir needs a path"},
      {{"--headless", "--tap-to-move", "yes"}, "--tap-to-move needs on or off, got 'yes'"},
      {{"--screenshot-at", "60,,90"}, "--screenshot-at needs frame numbers of at least 1"},
      {{"--screenshot-at", "0"}, "--screenshot-at needs frame numbers of at least 1"},
      // Values are quoted short and printable.
      {{"--headless", "--scene", "mo\non\x01"}, "unknown scene 'mo\\non\\x01' (start, game, stress or walker)"},
      {{"--headless", "--" + std::string(5000, 'x')}, "unknown option '--" + std::string(58, 'x') + "...'"},
  };
  for (const Case& c : cases) {
    auto r = RunRegolith(c.args, root);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    // `rfind` with position 0 can match only at the very start, so this is a prefix test: the
    // message must open the error output, and the usage may follow it.
    EXPECT_EQ(r.err.rfind("regolith: " + c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: regolith"), std::string::npos) << c.message;
  }
  // Asking for help is no error: the exit code is 0 and the text goes to standard output, where a
  // refusal uses standard error.
  auto help = RunRegolith({"--help"}, root);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(ProgramTest, ABadInputScriptIsRefusedWithItsLineBeforeAnythingRuns) {
  using namespace std::string_literals;
  struct Case {
    std::vector<std::string> bounds;
    std::string script;
    std::string error;  // after "<script path>:"; empty: the script runs
  };
  // Each error begins with the script's line number, counted from 1. With both bounds given the
  // tighter one counts: 2.5 seconds is frame 150, well within 600 frames, yet past the 2 seconds.
  // The NUL script needs its `s` suffix, as a plain literal would be cut off at the NUL and the
  // second line never tested.
  const Case cases[] = {
      {{"--frames", "100"},
       R"({"frame": 101, "event": "key_down", "key": "W"})",
       R"(1: "frame" 101 is after the run's last frame, 100 (--frames 100))"},
      // Two seconds are 120 frames: the 120th is the last.
      {{"--seconds", "2"},
       "{\"frame\": 120, \"event\": \"key_down\", \"key\": \"W\"}\n"
       "{\"frame\": 121, \"event\": \"key_up\", \"key\": \"W\"}",
       R"(2: "frame" 121 is after the run's last frame, 120 (--seconds 2))"},
      {{"--seconds", "2"}, R"({"frame": 120, "event": "key_down", "key": "W"})", ""},
      {{"--frames", "600", "--seconds", "2"},
       R"({"time": 2.5, "event": "key_down", "key": "W"})",
       R"(1: "time" 2.5 is after the run's end at 2 seconds (--seconds 2))"},
      {{}, R"({"frame": 1, "event": "tap", "x": 20000, "y": 1})", R"(1: "x" must be a screen pixel from 0 to 16384)"},
      {{}, "{\"frame\": 1, \"event\": \"key_down\", \"key\": \"W\"}\n\0\n"s, "2: holds a NUL byte"},
      {{},
       "{\"frame\": 1, \"event\": \"tap\", \"x\": 1, \"y\": 1e999}",
       R"(1: a number too large to be finite: "1e999")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.empty() ? c.script : c.error);
    const auto script = root / "script.jsonl";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts. Binary mode writes its bytes unchanged.
    std::ofstream(script, std::ios::binary) << c.script;
    const auto data = root / "data";
    std::vector<std::string> args = {"--headless", "--input", script.string(), "--data-dir", data.string()};
    args.insert(args.end(), c.bounds.begin(), c.bounds.end());
    auto r = RunRegolith(args, root);
    if (c.error.empty()) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 2);
      // The whole error output is compared, so a refused script gets this single line and no
      // usage, unlike a bad flag.
      EXPECT_EQ(r.err, "regolith: " + script.string() + ":" + c.error + "\n");
      EXPECT_FALSE(std::filesystem::exists(data)) << "a refused script runs nothing and writes nothing";
    }
    // Without this, a folder left by the case that runs would fail the check for no folder in the
    // refused cases after it. Where no folder was made, removing it does nothing.
    std::filesystem::remove_all(data);
  }
}

}  // namespace
}  // namespace regolith
