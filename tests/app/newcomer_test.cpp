// A newcomer's first minutes through the real program: from the start scene into the game, the
// use button takes the pick, a walk to a rock and the use button mine it, a walk out to the
// automatic gun and back, the construction panel builds a room with a door (which sends the
// first wave), a drag puts the gun into the hand and the held Space key fights the wave off.
// Every first goal must tick on the way, headless and in the window, where a screenshot is
// taken after each goal (they land in the test's folder; look at them when the HUD changes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

struct Ground {
  double x, z;
};

// An input script written as the player's steps, one after another, each from the frame the
// one before it ended on. Walks are by the stick, as the play camera sees the ground: it looks
// from its offset (5.5, 7, -3) over the player, so the stick's up is the ground's (-5.5, 3)
// and its right is (3, 5.5), both normalised.
class NewcomerScript {
 public:
  int frame = 30;
  Ground at{6.03, -29.37};  // where the pick's use walk leaves the player

  void Event(nlohmann::json line) {
    line["frame"] = frame;
    text_ += line.dump() + "\n";
  }
  void Wait(int frames) { frame += frames; }
  void Key(const char* key) {
    Event({{"event", "key_down"}, {"key", key}});
    Wait(1);
    Event({{"event", "key_up"}, {"key", key}});
    Wait(9);
  }
  void Press(const char* button, int settle = 10) {
    Event({{"event", "press"}, {"button", button}});
    Wait(settle);
  }
  void TapWorld(double x, double y, double z) {
    Event({{"event", "tap_world"}, {"x", x}, {"y", y}, {"z", z}});
    Wait(10);
  }
  void Drag(const char* from, const char* to) {
    Event({{"event", "drag"}, {"from", from}, {"to", to}});
    Wait(30);
  }
  // Runs toward `to` with the full stick for as long as the run takes (3.6 m/s, and a quarter
  // second to get going), then lets go.
  void WalkTo(Ground to) {
    const double dx = to.x - at.x, dz = to.z - at.z;
    const double distance = std::hypot(dx, dz);
    const double ux = dx / distance, uz = dz / distance;
    const double rightX = 0.4789, rightZ = 0.8779, upX = -0.8779, upZ = 0.4789;
    double x = ux * rightX + uz * rightZ, y = ux * upX + uz * upZ;
    const double length = std::hypot(x, y);
    x = std::round(x / length * 1000) / 1000;
    y = std::round(y / length * 1000) / 1000;
    Event({{"event", "joystick"}, {"x", x}, {"y", y}});
    Wait(static_cast<int>(std::lround((distance / 3.6 + 0.25) * 60)));
    Event({{"event", "joystick"}, {"x", 0}, {"y", 0}});
    Wait(10);
    at = to;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The whole play-through; `lastFrame` is where a run of it ends (the wave is fought off by then).
NewcomerScript PlayThrough(int& lastFrame) {
  NewcomerScript s;
  s.Key("Return");  // the start scene's show gives way to the game
  s.Wait(80);
  s.Press("UseButton", 270);  // the pick lies beside where the player wakes
  // The nearer Metall rock, round the showcase turret east of the way.
  s.WalkTo({8, -36});
  s.WalkTo({5.5, -40});
  s.Press("UseButton", 600);  // four swings of the pick
  // The automatic gun lies out past the home's east side; the way there keeps clear of the
  // weapons crate, whose volume wakes creatures.
  s.WalkTo({17, -28});
  s.WalkTo({23, 5});
  s.Press("UseButton", 230);
  s.WalkTo({18, -27});
  s.WalkTo({8, -30});
  // A room of one cell, (1, 0) of the start plot, with its door on the south side. The camera
  // takes two seconds to reach the construction view.
  s.Press("MainUI/BuildButton", 200);
  s.Key("B");
  s.TapWorld(4.5, 0.1, -24);
  s.Key("C");
  s.TapWorld(2.25, 1.5, -24);
  s.TapWorld(4.5, 1.5, -21.75);
  s.TapWorld(6.75, 1.5, -24);
  s.Press("HomeConstrPanel/Door");
  s.TapWorld(4.5, 1.5, -26.25);
  s.Wait(20);  // the finished room sends the first wave
  s.Press("HomeConstrPanel/Close", 70);
  s.Press("InventoryButton", 20);
  s.Drag("PlayerSlots/2", "EquipSlots/1");  // the pick, the ore, then the gun
  s.Press("InventoryClose", 10);
  // The automatic gun fires while Space is held, at whatever creature is in range.
  s.Event({{"event", "key_down"}, {"key", "Space"}});
  lastFrame = s.frame + 2700;
  return s;
}

// A goal as the run's log tells it ticked: "First goal done: Mine a rock (frame 1180)".
struct Ticked {
  std::string goal;
  int frame;
};
std::vector<Ticked> TickedGoals(const std::string& log) {
  std::vector<Ticked> out;
  const std::string mark = "First goal done: ";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const size_t open = log.find(" (frame ", at), close = log.find(')', open);
    if (open == std::string::npos || close == std::string::npos) break;
    out.push_back(
        {log.substr(at + mark.size(), open - at - mark.size()), std::stoi(log.substr(open + 8, close - open - 8))});
  }
  return out;
}

class NewcomerTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    std::ofstream(root / "newcomer.jsonl") << script.text();
  }
  // Runs the play-through; `more` adds flags (the window's). Gives the run's log.
  std::string Play(const std::string& name, std::vector<std::string> more, int frames) {
    std::vector<std::string> args = {"--scene",      "start",
                                     "--frames",     std::to_string(frames),
                                     "--input",      (root / "newcomer.jsonl").string(),
                                     "--data-dir",   (root / name).string(),
                                     "--dump-state", (root / (name + ".json")).string()};
    args.insert(args.end(), more.begin(), more.end());
    auto r = RunRegolith(args, root);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Slurp(root / name / "regolith.log");
  }
  nlohmann::json State(const std::string& name) const { return nlohmann::json::parse(Slurp(root / (name + ".json"))); }
  // The goals as --dump-state gives them, each key with whether it is done.
  static std::string Goals(const nlohmann::json& state) {
    std::string out;
    for (const auto& goal : state["goals"]["list"])
      out += goal["key"].get<std::string>() + (goal["done"].get<bool>() ? " done\n" : " open\n");
    return out;
  }
  static constexpr const char* kAllDone =
      "pickUpPick done\nmineRock done\nbuildRoomWithDoor done\nequipWeapon done\nsurviveFirstWave done\n";

  int lastFrame = 0;
  const NewcomerScript script = PlayThrough(lastFrame);
};

TEST_F(NewcomerTest, HeadlessEveryFirstGoalTicksOnTheWay) {
  const std::string log = Play("headless", {"--headless"}, lastFrame);
  const nlohmann::json state = State("headless");
  EXPECT_EQ(Goals(state), kAllDone) << log;
  EXPECT_TRUE(state["goals"]["allDone"].get<bool>());
  EXPECT_FALSE(state["player"]["dead"].get<bool>());
  EXPECT_EQ(state["spawners"]["wave"]["wavesSpawned"], 1) << "the wave was fought off, not outlived";
  EXPECT_EQ(state["soundsPlayed"].value("GoalTick", 0), 5);
  EXPECT_EQ(log.find("skipped"), std::string::npos) << "every press and drag found its widget\n" << log;
  // In the order the newcomer went, each once.
  std::string order;
  for (const Ticked& t : TickedGoals(log)) order += t.goal + "\n";
  EXPECT_EQ(order, "Pick up the pick\nMine a rock\nBuild a room with a door\nEquip a weapon\nSurvive the first wave\n");
  // The next start remembers them.
  const auto prefs = nlohmann::json::parse(Slurp(root / "headless" / "prefs.json"));
  EXPECT_EQ(prefs["goalsDone"], "pickUpPick,mineRock,buildRoomWithDoor,equipWeapon,surviveFirstWave");
}

// The window replays the headless run frame for frame, so the headless log says when each goal
// ticks; the window runs to just after the last and saves the frame after each.
TEST_F(NewcomerTest, InTheWindowEveryFirstGoalTicksWithAScreenshotAfterEach) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs these under Xvfb)";
  const std::vector<Ticked> headless = TickedGoals(Play("headless", {"--headless"}, lastFrame));
  ASSERT_EQ(headless.size(), 5u);
  std::string frames;
  for (const Ticked& t : headless) frames += (frames.empty() ? "" : ",") + std::to_string(t.frame + 2);
  const auto shot = root / "goal.png";
  const std::string log =
      Play("window", {"--screenshot", shot.string(), "--screenshot-at", frames}, headless.back().frame + 30);
  EXPECT_EQ(Goals(State("window")), kAllDone);
  const std::vector<Ticked> window = TickedGoals(log);
  ASSERT_EQ(window.size(), headless.size()) << log;
  for (size_t i = 0; i < window.size(); ++i) {
    EXPECT_EQ(window[i].goal, headless[i].goal);
    EXPECT_EQ(window[i].frame, headless[i].frame) << window[i].goal;
    const auto path = root / ("goal-" + std::to_string(headless[i].frame + 2) + ".png");
    EXPECT_GT(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0, 10000u) << path;
    // Kept for a look when asked for: REGOLITH_KEEP_SHOTS=DIR copies them there.
    if (const char* keep = std::getenv("REGOLITH_KEEP_SHOTS"); keep && *keep && std::filesystem::exists(path)) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace regolith
