// A three-storey home built by taps in the real program comes back exactly as built in the next
// run: levels, wall kinds, a stair and its exit, a turret, corners, colours and buildings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

// Writes an input script one step at a time, ten frames apart unless told to wait. World points
// of the home: cell (i, j) of level L stands at (4.5 i, 3 L, -24 + 4.5 j); a wall (x, y, r) half
// a cell from its outside cell (x, y) toward the built cell.
class Script {
 public:
  void Press(const std::string& button) { Line(R"("event": "press", "button": ")" + button + "\""); }
  void Wait(int frames) { frame_ += frames; }
  void TapFloor(float x, float y, int level) { TapWorld(4.5f * x, 3.0f * level + 0.1f, -24 + 4.5f * y); }
  void TapWall(float x, float y, int r, int level) {
    float wx = 4.5f * x, wz = -24 + 4.5f * y;
    if (r == 0) wx += 2.25f;
    if (r == 90) wz -= 2.25f;
    if (r == 180) wx -= 2.25f;
    if (r == 270) wz += 2.25f;
    TapWorld(wx, 3.0f * level + 1.2f, wz);
  }
  void TapStair(float x, float y, int level) { TapWorld(4.5f * x, 3.0f * level + 1.39f, -24 + 4.5f * y); }
  void TapTurret(float x, float y, int level) { TapWorld(4.5f * x, 3.0f * level + 0.45f, -24 + 4.5f * y); }
  std::string text() const { return out_.str(); }

 private:
  void TapWorld(float x, float y, float z) {
    std::ostringstream point;
    point << R"("event": "tap_world", "x": )" << x << R"(, "y": )" << y << R"(, "z": )" << z;
    Line(point.str());
  }
  void Line(const std::string& rest) {
    frame_ += 10;
    out_ << "{\"frame\": " << frame_ << ", " << rest << "}\n";
  }
  std::ostringstream out_;
  int frame_ = 0;
};

std::string VariedHomeScript() {
  Script s;
  s.Press("MainUI/BuildButton");
  s.Wait(130);  // the view moves over the home
  // Ground: a 3 x 1 room with a small and a big window and a door, finished with plain walls.
  s.Press("HomeConstrPanel/Floor");
  for (float x : {0.0f, 1.0f, 2.0f}) s.TapFloor(x, 0, 0);
  s.Press("HomeConstrPanel/SmallWindow");
  s.TapWall(0, 1, 90, 0);
  s.Press("HomeConstrPanel/BigWindow");
  s.TapWall(2, 1, 90, 0);
  s.Press("HomeConstrPanel/Door");
  s.TapWall(1, -1, 270, 0);
  s.Press("HomeConstrPanel/Wall");
  s.TapWall(-1, 0, 0, 0);
  s.TapWall(1, 1, 90, 0);
  s.TapWall(3, 0, 180, 0);
  s.TapWall(0, -1, 270, 0);
  s.TapWall(2, -1, 270, 0);  // finishes the room: the editor goes up
  s.Wait(70);
  // Back down for a stair in the middle of the room.
  s.Press("HomeConstrPanel/LevelDown");
  s.Press("HomeConstrPanel/ObjectsTab");
  s.Press("HomeConstrPanel/Stair");
  s.Wait(60);
  s.TapStair(1, 0, 0);
  // Level 1: floors on both sides of the stair's way out, walled all round.
  s.Press("HomeConstrPanel/LevelUp");
  s.Press("HomeConstrPanel/BuildTab");
  s.Press("HomeConstrPanel/Floor");
  s.Wait(60);
  s.TapFloor(0, 0, 1);
  s.TapFloor(2, 0, 1);
  s.Press("HomeConstrPanel/Wall");
  s.TapWall(-1, 0, 0, 1);
  for (float x : {0.0f, 1.0f, 2.0f}) s.TapWall(x, 1, 90, 1);
  s.TapWall(3, 0, 180, 1);
  for (float x : {0.0f, 1.0f, 2.0f}) s.TapWall(x, -1, 270, 1);  // finishes: the editor goes up
  s.Wait(70);
  // Level 2: one floor and a big window.
  s.Press("HomeConstrPanel/Floor");
  s.TapFloor(1, 0, 2);
  s.Press("HomeConstrPanel/BigWindow");
  s.TapWall(1, 1, 90, 2);
  // A turret on the ground, in the corner of the plot.
  s.Press("HomeConstrPanel/LevelDown");
  s.Press("HomeConstrPanel/LevelDown");
  s.Press("HomeConstrPanel/ObjectsTab");
  s.Press("HomeConstrPanel/Turret");
  s.Wait(70);
  s.TapTurret(3, 3, 0);
  s.Press("HomeConstrPanel/Close");
  s.Wait(20);
  return s.text();
}

class WholeHomeTest : public TempDataFolder {};

TEST_F(WholeHomeTest, AHomeBuiltByTapsOnThreeStoreysComesBackExactly) {
  const auto data = root / "data";
  const auto script = root / "home.jsonl";
  std::ofstream(script) << VariedHomeScript();
  auto built = RunRegolith({"--headless", "--input", script.string(), "--data-dir", data.string(), "--dump-state",
                            (root / "built.json").string()},
                           root);
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const auto first = nlohmann::json::parse(Slurp(root / "built.json"))["home"];
  const auto& levels = first["levels"];

  // What the taps built.
  auto built_ = [](const nlohmann::json& list) {
    int n = 0;
    for (const auto& piece : list) n += piece["state"] == 1;
    return n;
  };
  EXPECT_EQ(built_(levels[0]["floors"]), 3);
  EXPECT_EQ(built_(levels[0]["walls"]), 8);
  EXPECT_EQ(built_(levels[0]["stairs"]), 1);
  EXPECT_EQ(built_(levels[0]["turrets"]), 1);
  EXPECT_EQ(built_(levels[1]["floors"]), 2);
  EXPECT_EQ(built_(levels[1]["walls"]), 8);
  EXPECT_EQ(built_(levels[2]["floors"]), 1);
  EXPECT_EQ(built_(levels[2]["walls"]), 1);
  std::map<std::string, int> kinds;
  for (const auto& wall : levels[0]["walls"]) ++kinds[wall["wallType"].get<std::string>()];
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"BigWindow", 1}, {"Door", 1}, {"SmallWindow", 1}, {"Wall", 5}}));
  EXPECT_EQ(first["currentLevel"], 3);

  // The next run rebuilds all of it, field by field, and writes nothing.
  const std::string stored = Slurp(data / "data5.json");
  const auto written = std::filesystem::last_write_time(data / "data5.json");
  auto again = RunRegolith(
      {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-state", (root / "again.json").string()},
      root);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto second = nlohmann::json::parse(Slurp(root / "again.json"))["home"];
  for (size_t level = 0; level < 3; ++level) {
    for (const char* part : {"floors", "walls", "stairs", "turrets", "corners", "buildings"})
      EXPECT_EQ(second["levels"][level][part], levels[level][part]) << "level " << level << ": " << part;
  }
  EXPECT_EQ(second["currentLevel"], 3) << "the whole-house view";
  EXPECT_EQ(second["markers"], 0);
  EXPECT_EQ(Slurp(data / "data5.json"), stored);
  EXPECT_EQ(std::filesystem::last_write_time(data / "data5.json"), written);
  EXPECT_EQ(Slurp(data / "regolith.log").find("Send: baseBuild"), std::string::npos) << "a restore is not a build";
}

}  // namespace
}  // namespace regolith
