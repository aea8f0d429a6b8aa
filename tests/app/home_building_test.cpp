// Building the home by hand in a headless run: keys pick the tools, taps on markers build, the
// layout lands in data5.json, and the next run rebuilds it at start-up without rewriting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

// These tests run the real program headless with a scripted input file and judge it by what it
// leaves behind: exit code, error output, log, saved layout and state dump. Scripts, data folders
// and dumps all go under the test's temporary root. In the building test the second run depends on
// the data folder the first one filled, so their order matters.
class HomeBuildingTest : public TempDataFolder {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto p = root / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program is started with the path.
    std::ofstream(p) << text;
    return p;
  }
};

// The main screen's Build button opens construction mode, which moves the camera over the home
// in two seconds. The home's cell (i, j) on level 0 is at
// (4.5 i, 0, -24 + 4.5 j); a wall stands half a cell from its outside cell toward the built one.
constexpr const char* kBuildScript = R"(# the panel's close button is not on screen yet: logged, and the run goes on
{"frame": 5, "event": "press", "button": "HomeConstrPanel/Close"}
# open construction mode, then floors, then walls
{"frame": 10, "event": "press", "button": "MainUI/BuildButton"}
{"frame": 200, "event": "key_down", "key": "B"}
{"frame": 201, "event": "key_up", "key": "B"}
{"frame": 210, "event": "tap_world", "x": 0, "y": 0.1, "z": -24}
{"frame": 220, "event": "tap_world", "x": 4.5, "y": 0.1, "z": -24}
{"frame": 230, "event": "key_down", "key": "C"}
{"frame": 231, "event": "key_up", "key": "C"}
{"frame": 240, "event": "tap_world", "x": -2.25, "y": 1.5, "z": -24}
{"frame": 250, "event": "tap_world", "x": 0, "y": 1.5, "z": -21.75}
)";

TEST_F(HomeBuildingTest, TapsBuildTheHomeAndTheNextRunRestoresItWithoutRewriting) {
  auto data = root / "data";
  auto script = Write("build.jsonl", kBuildScript);
  auto r = RunRegolith({"--headless", "--input", script.string(), "--data-dir", data.string(), "--dump-state",
                        (root / "state1.json").string()},
                       root);
  // Stops the test here, since the steps below parse files that a failed run may not have written.
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const std::string expected = Slurp(data / "data5.json");
  const auto stored = nlohmann::json::parse(expected);
  // The floor taps at x 0 and 4.5 with z -24 fall on cells (0, 0) and (1, 0). Comparing the dumped
  // text also pins the number format.
  EXPECT_EQ(stored["v"].dump(), R"([{"x":0.0,"y":0.0,"z":0.0},{"x":1.0,"y":0.0,"z":0.0}])");
  // Each wall is stored under its outside cell: x -2.25 lies between cells (-1, 0) and (0, 0) and
  // gives (-1, 0), while z -21.75 lies between (0, 0) and (0, 1) and gives (0, 1), with 90 as its
  // third value.
  EXPECT_EQ(stored["w"].dump(), R"([{"x":-1.0,"y":0.0,"z":0.0},{"x":0.0,"y":1.0,"z":90.0}])");
  EXPECT_EQ(stored["builds"].size(), 4u);
  const std::string log = Slurp(data / "regolith.log");
  size_t floors = 0, walls = 0;
  // Stepping one character past each match keeps find from returning the same one forever.
  for (size_t at = 0; (at = log.find("Send: baseBuild({\"element\":\"Floor\"})", at)) != std::string::npos; ++at)
    ++floors;
  for (size_t at = 0; (at = log.find("Send: baseBuild({\"element\":\"Wall\"})", at)) != std::string::npos; ++at)
    ++walls;
  EXPECT_EQ(floors, 2u);
  EXPECT_EQ(walls, 2u);
  // The press is on the script's second line, as the comment line above it is counted too.
  EXPECT_NE(
      log.find(
          R"(build.jsonl:2: press "HomeConstrPanel/Close": no active button matches ("Canvas/HomeConstrPanel/Close" is hidden); skipped)"),
      std::string::npos)
      << log;

  // Taken between the runs. The time reveals a rewrite with equal text, and the text comparison
  // further down reveals a change the clock is too coarse to show.
  const auto written = std::filesystem::last_write_time(data / "data5.json");
  // This run gets no script, so the home in its dump can come from the data folder alone.
  auto second = RunRegolith(
      {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-state", (root / "state2.json").string()},
      root);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(std::filesystem::last_write_time(data / "data5.json"), written) << "restoring must not rewrite the file";
  EXPECT_EQ(Slurp(data / "data5.json"), expected);

  auto state = nlohmann::json::parse(Slurp(root / "state2.json"));
  const auto& building = state["home"]["levels"][0]["buildings"][0];
  EXPECT_EQ(building["tiles"].size(), 2u);
  int builtWalls = 0;
  // Walls are counted by state and not by the length of the list, so entries in another state do
  // not matter.
  for (const auto& wall : state["home"]["levels"][0]["walls"]) builtWalls += wall["state"] == 1;
  EXPECT_EQ(builtWalls, 2);
}

TEST_F(HomeBuildingTest, AMalformedScriptIsRefusedBeforeTheFirstFrame) {
  auto data = root / "data";
  auto script = Write("bad.jsonl",
                      "{\"frame\": 1, \"event\": \"key_down\", \"key\": \"B\"}\n{\"frame\": 2, \"event\": \"jump\"}\n");
  auto r = RunRegolith({"--headless", "--input", script.string(), "--data-dir", data.string()}, root);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.jsonl:2:"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / "regolith.log")) << "nothing may run before the script is accepted";
}

}  // namespace
}  // namespace regolith

namespace regolith {
namespace {

TEST_F(HomeBuildingTest, TheStartSceneGoesOnToTheGameByItsButtonOrEnter) {
  struct Case {
    const char* how;
    const char* script;
  };
  const Case cases[] = {
      {"button", R"({"frame": 30, "event": "tap", "x": 1067, "y": 100})"},
      {"enter",
       "{\"frame\": 30, \"event\": \"key_down\", \"key\": \"Return\"}\n{\"frame\": 31, \"event\": \"key_up\", \"key\": "
       "\"Return\"}"},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps the log search below from matching the other case's run.
    auto data = root / c.how;
    auto script = Write(std::string(c.how) + ".jsonl", c.script);
    // The input comes at frame 30 of 90, which leaves about 60 frames for the game scene to take
    // over before the dump.
    auto r = RunRegolith({"--headless", "--scene", "start", "--frames", "90", "--input", script.string(), "--data-dir",
                          data.string(), "--dump-state", (root / (std::string(c.how) + ".json")).string()},
                         root);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto state = nlohmann::json::parse(Slurp(root / (std::string(c.how) + ".json")));
    EXPECT_EQ(state["scene"], "game") << c.how;
    EXPECT_NE(Slurp(data / "regolith.log").find("Send: gameStart(null)"), std::string::npos) << c.how;
  }
}

}  // namespace
}  // namespace regolith
