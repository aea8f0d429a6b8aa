// Tap-to-move through the real program: a headless run taps the ground a few metres from where
// the player wakes, (6.75, 0, -29); the dumped state says where the player ended up. The
// setting is a stored preference: `--tap-to-move` stores it, and later runs keep it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

constexpr float kStartX = 6.75f, kStartZ = -29;
constexpr float kGoalX = 9.75f, kGoalZ = -33;
constexpr const char* kTapGround = R"({"frame": 30, "event": "tap_world", "x": 9.75, "y": 0, "z": -33})";

class TapToMoveTest : public TempDataFolder {};

TEST_F(TapToMoveTest, TheStoredSettingDecidesWhetherATapOnTheGroundWalksThePlayerThere) {
  const auto script = root / "tap.jsonl";
  std::ofstream(script) << kTapGround << "\n";
  const auto data = root / "data";
  struct Case {
    const char* what;
    std::vector<std::string> flag;
    bool walks;
  };
  // One data folder for all: each run finds what the one before stored.
  const Case cases[] = {
      {"the default", {}, false},
      {"switched on", {"--tap-to-move", "on"}, true},
      {"kept for the next run", {}, true},
      {"switched off", {"--tap-to-move", "off"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dump = root / "state.json";
    std::vector<std::string> args = {"--headless",    "--scene",      "game",       "--input",
                                     script.string(), "--frames",     "360",        "--data-dir",
                                     data.string(),   "--dump-state", dump.string()};
    args.insert(args.end(), c.flag.begin(), c.flag.end());
    auto r = RunRegolith(args, root);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto state = nlohmann::json::parse(Slurp(dump));
    const float x = state["player"]["position"][0], z = state["player"]["position"][2];
    const float fromStart = std::hypot(x - kStartX, z - kStartZ), fromGoal = std::hypot(x - kGoalX, z - kGoalZ);
    if (c.walks) {
      EXPECT_LT(fromGoal, 0.6f) << x << ", " << z;
    } else {
      EXPECT_LT(fromStart, 0.05f) << x << ", " << z;
    }
  }
}

}  // namespace
}  // namespace regolith
