// A room built by hand holds when walked with the keys, through the real program: a headless
// run taps a 2 x 1 room with a door into being in construction mode, closes the panel and walks
// the player with the keys (which go at a slant to the walls, as the camera looks at the home
// from one corner); the dumped state says where the player ended up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

// Opens construction mode (the Build button), builds floors on the cells (0, 0) and (1, 0)
// at (0, -24) and (4.5, -24), five walls, then picks the door tool and builds a door on the south
// side of (1, 0), and closes the panel at frame 320. Walking starts at frame 560, once the camera
// is back behind the player, from where the player wakes, (6.75, 0, -29), south-east of the room.
constexpr const char* kBuildRoom = R"({"frame": 10, "event": "press", "button": "MainUI/BuildButton"}
{"frame": 200, "event": "key_down", "key": "B"}
{"frame": 201, "event": "key_up", "key": "B"}
{"frame": 210, "event": "tap_world", "x": 0, "y": 0.1, "z": -24}
{"frame": 220, "event": "tap_world", "x": 4.5, "y": 0.1, "z": -24}
{"frame": 230, "event": "key_down", "key": "C"}
{"frame": 231, "event": "key_up", "key": "C"}
{"frame": 240, "event": "tap_world", "x": -2.25, "y": 1.5, "z": -24}
{"frame": 250, "event": "tap_world", "x": 0, "y": 1.5, "z": -21.75}
{"frame": 260, "event": "tap_world", "x": 4.5, "y": 1.5, "z": -21.75}
{"frame": 270, "event": "tap_world", "x": 6.75, "y": 1.5, "z": -24}
{"frame": 280, "event": "tap_world", "x": 0, "y": 1.5, "z": -26.25}
{"frame": 290, "event": "press", "button": "HomeConstrPanel/Door"}
{"frame": 300, "event": "tap_world", "x": 4.5, "y": 1.5, "z": -26.25}
{"frame": 320, "event": "press", "button": "HomeConstrPanel/Close"}
)";

// Keys held one after another from frame 400: "W+D" for 150 frames is {"W+D", 150}; "" holds
// nothing.
using KeyPlan = std::vector<std::pair<std::string, int>>;

std::string Walk(const KeyPlan& plan) {
  std::string lines;
  int frame = 560;
  for (const auto& [keys, frames] : plan) {
    std::vector<std::string> held;
    for (size_t at = 0, plus; !keys.empty() && at <= keys.size(); at = plus + 1) {
      plus = keys.find('+', at);
      if (plus == std::string::npos) plus = keys.size();
      held.push_back(keys.substr(at, plus - at));
    }
    for (const auto& k : held)
      lines += R"({"frame": )" + std::to_string(frame) + R"(, "event": "key_down", "key": ")" + k + "\"}\n";
    frame += frames;
    for (const auto& k : held)
      lines += R"({"frame": )" + std::to_string(frame) + R"(, "event": "key_up", "key": ")" + k + "\"}\n";
    ++frame;
  }
  return lines;
}

bool InRoom(float x, float z) { return x > -2.1f && x < 6.6f && z > -26.1f && z < -21.9f; }
bool OutOfRoom(float x, float z) { return x < -2.4f || x > 6.9f || z < -26.4f || z > -21.6f; }

class RoomWalkTest : public TempDataFolder {};

TEST_F(RoomWalkTest, TheTappedRoomHoldsAndItsDoorLetsThePlayerIn) {
  struct Case {
    const char* what;
    KeyPlan keys;
    bool endsInside;
  };
  const Case cases[] = {
      {"in through the door", {{"W", 24}, {"W+D", 150}}, true},
      {"in through the door, then on at the east wall", {{"W", 24}, {"W+D", 150}, {"S+D", 120}}, true},
      {"in, then out again the way it came", {{"W", 24}, {"W+D", 100}, {"S+A", 150}}, false},
      {"waits in front of the door, then in", {{"W", 24}, {"W+D", 20}, {"", 300}, {"W+D", 120}}, true},
      {"round the east end, then at the north wall", {{"D", 120}, {"W", 120}, {"S+A", 150}}, false},
      {"at the south wall, then along it past the west corner", {{"W", 180}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::to_string(&c - cases);
    const auto script = root / (name + ".jsonl");
    std::ofstream(script) << kBuildRoom << Walk(c.keys);
    const auto state = root / (name + ".json");
    auto r = RunRegolith({"--headless", "--input", script.string(), "--data-dir", (root / name).string(),
                          "--dump-state", state.string()},
                         root);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(Slurp(state));
    int built = 0;
    for (const auto& wall : dump["home"]["levels"][0]["walls"]) built += wall["state"] == 1;
    ASSERT_EQ(built, 6) << "the room was built by the taps";
    const auto& p = dump["player"]["position"];
    const float x = p[0], z = p[2];
    if (c.endsInside)
      EXPECT_TRUE(InRoom(x, z)) << "ended at " << x << ", " << z;
    else
      EXPECT_TRUE(OutOfRoom(x, z)) << "ended at " << x << ", " << z;
  }
}

}  // namespace
}  // namespace regolith
