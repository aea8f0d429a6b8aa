// The windowed build end to end (needs a display; scripts/test provides a virtual one): both
// scenes render real frames, the construction panel appears once its button is tapped, and a
// script replays in the window exactly as it does headless, its F1 opening the overlay; a machine
// without a sound card hears nothing and reads about it once in the log, not on stderr.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scoped_env.h"
#include "support/temp_data_folder.h"

extern "C" {
unsigned char* stbi_load(const char* filename, int* x, int* y, int* comp, int req_comp);
void stbi_image_free(void* retval_from_stbi_load);
}

namespace regolith {
namespace {

using testing::RunRegolith;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Mean brightness (0..255) of a rectangle given in pixels from the top-left.
  double Brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      }
    return n ? sum / n : 0;
  }
  size_t DistinctColours() const {
    std::set<int> colours;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return colours.size();
  }
};

Picture Load(const std::filesystem::path& png) {
  Picture p;
  int comp = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &comp, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width * p.height * 3));
  stbi_image_free(data);
  return p;
}

class WindowTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs these under Xvfb)";
  }
  Picture Shot(const std::string& scene, int frames, const std::string& name, const std::string& script = {}) {
    std::vector<std::string> args = {"--scene",      scene,
                                     "--frames",     std::to_string(frames),
                                     "--data-dir",   (root / "data").string(),
                                     "--screenshot", (root / name).string()};
    if (!script.empty()) {
      std::ofstream(root / "script.jsonl") << script;
      args.push_back("--input");
      args.push_back((root / "script.jsonl").string());
    }
    auto r = RunRegolith(args, root);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    return Load(root / name);
  }
};

TEST_F(WindowTest, BothScenesRenderRealFrames) {
  for (const char* scene : {"start", "game"}) {
    Picture p = Shot(scene, 60, std::string(scene) + ".png");
    ASSERT_EQ(p.width, 1280) << scene;
    ASSERT_EQ(p.height, 720) << scene;
    EXPECT_GT(p.DistinctColours(), 200u) << scene << " looks blank";
  }
}

TEST_F(WindowTest, TheConstructionPanelShowsAfterItsButtonIsTapped) {
  // The tool bar sits along the bottom centre of the screen; before, the ground shows there.
  Picture before = Shot("game", 60, "before.png");
  Picture after = Shot("game", 120, "after.png", R"({"frame": 10, "event": "press", "button": "BuildButton"})");
  ASSERT_EQ(after.width, 1280);
  const double ground = before.Brightness(320, 600, 900, 690);
  const double bar = after.Brightness(320, 600, 900, 690);
  EXPECT_LT(bar, ground * 0.7) << "the dark tool bar should cover the ground (" << bar << " vs " << ground << ")";
  // The level label "1" and the close button appear; the Build button is gone.
  EXPECT_GT(after.Brightness(1180, 40, 1240, 100), 60) << "close button";
}

TEST_F(WindowTest, WithoutASoundCardTheLogSaysSoOnceAndStderrStaysQuiet) {
  // The sound library's settings with no output at all, as on a machine without a sound card.
  std::ofstream(root / "alsa.conf") << "# no sound card\n";
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ScopedEnv settings("ALSA_CONFIG_PATH", (root / "alsa.conf").string());
  auto r = RunRegolith({"--scene", "game", "--frames", "10", "--data-dir", (root / "data").string()}, root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  const std::string log = testing::Slurp(root / "data" / "regolith.log");
  const size_t said = log.find("No audio device");
  ASSERT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find("No audio device", said + 1), std::string::npos) << log;
}

// Everything a state dump holds but the sounds, which only a headless run records.
nlohmann::json GameState(const std::filesystem::path& dump) {
  nlohmann::json state = nlohmann::json::parse(testing::Slurp(dump));
  state.erase("soundsPlayed");
  return state;
}

TEST_F(WindowTest, AScriptReplaysInTheWindowAsItDoesHeadless) {
  // F1 opens the developer overlay; two floors are tapped into being, then the player walks with
  // the keys and the joystick, turning as it goes.
  std::ofstream(root / "script.jsonl") << R"({"frame": 5, "event": "key_down", "key": "F1"}
{"frame": 6, "event": "key_up", "key": "F1"}
{"frame": 10, "event": "press", "button": "MainUI/BuildButton"}
{"frame": 40, "event": "tap_world", "x": 0, "y": 0.1, "z": -24}
{"frame": 50, "event": "tap_world", "x": 4.5, "y": 0.1, "z": -24}
{"frame": 60, "event": "press", "button": "HomeConstrPanel/Close"}
{"frame": 70, "event": "key_down", "key": "W"}
{"frame": 71, "event": "key_down", "key": "D"}
{"frame": 110, "event": "key_up", "key": "W"}
{"frame": 120, "event": "joystick", "x": -0.5, "y": -1}
{"frame": 140, "event": "joystick", "x": 0, "y": 0}
{"frame": 141, "event": "key_up", "key": "D"}
)";
  auto run = [&](const std::string& name, std::vector<std::string> more) {
    std::vector<std::string> args = {"--scene",      "game",
                                     "--frames",     "150",
                                     "--input",      (root / "script.jsonl").string(),
                                     "--data-dir",   (root / name).string(),
                                     "--dump-state", (root / (name + ".json")).string()};
    args.insert(args.end(), more.begin(), more.end());
    auto r = RunRegolith(args, root);
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    return GameState(root / (name + ".json"));
  };
  const nlohmann::json headless = run("headless", {"--headless"});
  const nlohmann::json window = run("window", {"--screenshot", (root / "overlay.png").string()});

  // The player wakes at (6.75, 0, -29).
  const auto& player = headless["player"];
  const float walked = std::hypot(float(player["position"][0]) - 6.75f, float(player["position"][2]) + 29.0f);
  EXPECT_GT(walked, 1.0f) << "the player walked: " << player;
  EXPECT_NE(float(player["rotation"][1]), 0.0f) << "and turned: " << player;
  EXPECT_EQ(headless["frame"], 150);
  EXPECT_EQ(headless, window) << "headless:\n" << headless.dump(1) << "\nwindow:\n" << window.dump(1);

  // The overlay's dark panel covers the top-left corner; F1 a second time closes it again.
  std::ofstream(root / "twice.jsonl") << R"({"frame": 5, "event": "key_down", "key": "F1"}
{"frame": 6, "event": "key_up", "key": "F1"}
{"frame": 8, "event": "key_down", "key": "F1"}
{"frame": 9, "event": "key_up", "key": "F1"}
)";
  Picture open = Load(root / "overlay.png");
  Picture closed = Shot("game", 30, "closed.png", testing::Slurp(root / "twice.jsonl"));
  ASSERT_EQ(open.width, 1280);
  ASSERT_EQ(closed.width, 1280);
  const double withOverlay = open.Brightness(12, 12, 190, 100);
  const double without = closed.Brightness(12, 12, 190, 100);
  EXPECT_LT(withOverlay, without * 0.7) << withOverlay << " vs " << without;
}

}  // namespace
}  // namespace regolith
