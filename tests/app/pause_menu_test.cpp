// The pause menu and the settings screen through the real program, headless: Escape stops the
// game clock (the player held on a key stands still) and Escape again lets it go on; every
// setting changed on the settings screen is stored, applied at once and applied again at the
// next start on the same data folder; a corrupt preference file is kept aside and the menu shows
// the defaults; Quit ends the run as closing the window does.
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

using nlohmann::json;
using testing::RunRegolith;
using testing::Slurp;

class PauseMenuTest : public TempDataFolder {
 protected:
  // A headless game run of `frames` frames on the test's data folder; the dumped state.
  json Run(int frames, const std::string& script = {}, const std::string& name = "run") {
    const auto dump = root / (name + ".json");
    const auto data = Data();
    std::vector<std::string> args = {"--headless", "--scene",     "game",         "--frames",   std::to_string(frames),
                                     "--data-dir", data.string(), "--dump-state", dump.string()};
    if (!script.empty()) {
      const auto file = root / (name + ".jsonl");
      std::ofstream(file) << script;
      args.push_back("--input");
      args.push_back(file.string());
    }
    last = RunRegolith(args, root / name);
    EXPECT_EQ(last.exitCode, 0) << last.err;
    return json::parse(Slurp(dump));
  }
  std::filesystem::path Data() const { return root / "data"; }
  testing::RunResult last;
};

std::string Key(int frame, const char* key) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"key_down\", \"key\": \"" + key + "\"}\n" +
         "{\"frame\": " + std::to_string(frame + 1) + ", \"event\": \"key_up\", \"key\": \"" + key + "\"}\n";
}

std::string Drag(int frame, const char* from, const char* to) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"drag\", \"from\": \"" + from + "\", \"to\": \"" + to +
         "\"}\n";
}

std::string Press(int frame, const char* button) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"press\", \"button\": \"" + button + "\"}\n";
}

// Switches exactly, numbers to float precision (the dump writes floats).
void ExpectSame(const json& got, const json& want) {
  if (want.is_boolean())
    EXPECT_EQ(got, want);
  else
    EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-4);
}

float Distance(const json& a, const json& b) {
  const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
  return std::hypot(dx, dz);
}

TEST_F(PauseMenuTest, EscapeStopsTheGameClockAndEscapeAgainLetsItRun) {
  // W held from frame 10 on: the player walks until the pause at frame 60.
  const std::string walk = R"({"frame": 10, "event": "key_down", "key": "W"})"
                           "\n";
  const json atPause = Run(61, walk + Key(60, "Escape"), "at_pause");
  EXPECT_TRUE(atPause["pause"]["paused"]);
  EXPECT_NEAR(atPause["time"].get<float>(), 1.0f, 1e-4f);  // frame 60's time, none after

  const json paused = Run(200, walk + Key(60, "Escape"), "paused");
  EXPECT_TRUE(paused["pause"]["paused"]);
  EXPECT_EQ(paused["pause"]["screen"], "menu");
  EXPECT_EQ(paused["pause"]["timeScale"], 0);
  EXPECT_NEAR(paused["time"].get<float>(), 1.0f, 1e-4f);
  EXPECT_LT(Distance(paused["player"]["position"], atPause["player"]["position"]), 1e-4f);

  const json resumed = Run(200, walk + Key(60, "Escape") + Key(120, "Escape"), "resumed");
  EXPECT_FALSE(resumed["pause"]["paused"]);
  EXPECT_EQ(resumed["pause"]["screen"], "none");
  EXPECT_NEAR(resumed["time"].get<float>(), 140.0f / 60, 1e-3f);  // the 60 paused frames did not count
  EXPECT_GT(Distance(resumed["player"]["position"], atPause["player"]["position"]), 1.0f);

  // The HUD's pause button does what Escape does; the menu's Resume entry what Escape again does.
  const json byButton = Run(200, Press(60, "MainUI/PauseButton") + Press(120, "PauseMenu/Resume"), "button");
  EXPECT_FALSE(byButton["pause"]["paused"]);
  EXPECT_NEAR(byButton["time"].get<float>(), 140.0f / 60, 1e-3f);
}

TEST_F(PauseMenuTest, EachSettingIsStoredAppliedAtOnceAndAppliedAgainAtTheNextStart) {
  // The settings screen, every control touched once: each switch flips, the volume's handle is
  // dragged to the middle of its track, the scale's past the end of its own.
  const std::string script =
      Key(10, "Escape") + Press(20, "PauseMenu/Settings") + Press(30, "PauseSettings/Fullscreen/Switch") +
      Press(40, "PauseSettings/TapToMove/Switch") + Press(50, "PauseSettings/SurvivalDrain/Switch") +
      Press(60, "PauseSettings/KeepCarried/Switch") +
      Drag(70, "PauseSettings/Volume/Handle", "PauseSettings/Volume/Slider") +
      Drag(90, "PauseSettings/Scale/Handle", "PauseSettings/Scale/Value");
  const json changed = Run(120, script, "changed");
  ASSERT_EQ(changed["pause"]["screen"], "settings") << last.err;
  const json restarted = Run(300, {}, "restarted");

  struct Case {
    const char* setting;
    json value;
    bool appliedByOwner;  // keepCarried is only stored: another part of the game reads it
  };
  // clang-format off
  const Case cases[] = {
      {"masterVolume",   0.5,   true},
      {"fullscreen",     true,  true},   // the window's wish; headless shows nothing
      {"interfaceScale", 1.5,   true},
      {"tapToMove",      true,  true},
      {"survivalDrain",  false, true},
      {"keepCarried",    true,  false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    for (const json* state : {&changed, &restarted}) {
      const json& pause = (*state)["pause"];
      ExpectSame(pause["settings"][c.setting], c.value);
      if (c.appliedByOwner) ExpectSame(pause["applied"][c.setting], c.value);
    }
  }
  EXPECT_FALSE(restarted["pause"]["paused"]);
  // 1.5 times the window's 2/3 would leave the layout too little room on 1280 x 720: the canvas
  // stops at the 978 reference pixels of height it needs.
  EXPECT_NEAR(restarted["pause"]["applied"]["canvasScale"].get<float>(), 720.0f / 978, 1e-4f);
  // Five seconds outside without a home, and the drain off: the oxygen has not fallen.
  EXPECT_EQ(restarted["player"]["oxygen"], 50);

  const json prefs = json::parse(Slurp(Data() / "prefs.json"));
  EXPECT_EQ(prefs["fullscreen"], "on");
  EXPECT_EQ(prefs["masterVolume"], "0.5");
}

TEST_F(PauseMenuTest, ACorruptPreferenceFileIsKeptAsideAndTheMenuShowsTheDefaults) {
  std::filesystem::create_directories(Data());
  std::ofstream(Data() / "prefs.json") << "{\"masterVolume\": \"0.2\", \"fullscreen\": ";
  // Paused after two of the oxygen's two-second steps.
  const json state = Run(300, Key(280, "Escape") + Press(290, "PauseMenu/Settings"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "prefs.json.corrupt-1"));
  const json& pause = state["pause"];
  EXPECT_EQ(pause["screen"], "settings");
  const json defaults = {{"masterVolume", 1.0}, {"fullscreen", false},   {"interfaceScale", 1.0},
                         {"tapToMove", false},  {"survivalDrain", true}, {"keepCarried", false}};
  EXPECT_EQ(pause["settings"], defaults);
  EXPECT_EQ(pause["shown"]["volumeSlider"], 1.0);
  EXPECT_EQ(pause["shown"]["volumeText"], "100%");
  EXPECT_EQ(pause["shown"]["scaleText"], "100%");
  for (const char* name : {"fullscreen", "tapToMove", "keepCarried"}) EXPECT_EQ(pause["shown"][name], false) << name;
  EXPECT_EQ(pause["shown"]["survivalDrain"], true);
  EXPECT_EQ(pause["applied"]["masterVolume"], 1.0);
  EXPECT_LT(state["player"]["oxygen"].get<float>(), 50);  // the drain is on again
}

TEST_F(PauseMenuTest, QuitEndsTheRunAndWhatWasBuiltIsStored) {
  // A floor built (construction mode's camera takes two seconds to arrive), then Quit from the
  // menu long before the run's last frame.
  const std::string script = Press(10, "MainUI/BuildButton") + Key(200, "B") +
                             R"({"frame": 210, "event": "tap_world", "x": 0, "y": 0.1, "z": -24})"
                             "\n" +
                             Press(220, "HomeConstrPanel/Close") + Key(230, "Escape") + Press(240, "PauseMenu/Quit");
  const json state = Run(3000, script);
  EXPECT_LT(state["frame"].get<int>(), 250);
  ASSERT_TRUE(std::filesystem::exists(Data() / "data5.json"));
  EXPECT_EQ(json::parse(Slurp(Data() / "data5.json"))["builds"].size(), 1u);
}

}  // namespace
}  // namespace regolith
