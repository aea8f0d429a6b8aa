// The pause menu in the window (needs a display; scripts/test provides a virtual one): Escape
// greys the game behind the menu, the settings screen's switches respond to a pointer, and the
// full screen switch takes the window over the whole display at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

extern "C" {
unsigned char* stbi_load(const char* filename, int* x, int* y, int* comp, int req_comp);
void stbi_image_free(void* retval_from_stbi_load);
}

namespace regolith {
namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  nlohmann::json state;

  // The mean colour (0..255 each) of a rectangle given in pixels from the top-left.
  std::vector<double> Mean(int x0, int y0, int x1, int y1) const {
    std::vector<double> sum(3, 0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n)
        for (int c = 0; c < 3; ++c) sum[c] += rgb[static_cast<size_t>((y * width + x) * 3 + c)];
    for (double& s : sum) s /= n ? n : 1;
    return sum;
  }
  double Brightness(int x0, int y0, int x1, int y1) const {
    const std::vector<double> m = Mean(x0, y0, x1, y1);
    return 0.3 * m[0] + 0.59 * m[1] + 0.11 * m[2];
  }
};

std::string Key(int frame, const char* key) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"key_down\", \"key\": \"" + key + "\"}\n" +
         "{\"frame\": " + std::to_string(frame + 1) + ", \"event\": \"key_up\", \"key\": \"" + key + "\"}\n";
}

std::string Press(int frame, const char* button) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"press\", \"button\": \"" + button + "\"}\n";
}

class PauseWindowTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs these under Xvfb)";
  }
  // A game run in the window of `frames` frames, its last frame and its dumped state.
  Shot Run(const std::string& name, int frames, const std::string& script, const std::string& size = "1280x720") {
    const auto png = root / (name + ".png"), dump = root / (name + ".json"), input = root / (name + ".jsonl");
    std::ofstream(input) << script;
    auto r = testing::RunRegolith(
        {"--scene", "game", "--size", size, "--frames", std::to_string(frames), "--input", input.string(), "--data-dir",
         (root / name).string(), "--screenshot", png.string(), "--dump-state", dump.string()},
        root / name);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Shot shot;
    int comp = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &shot.width, &shot.height, &comp, 3)) {
      shot.rgb.assign(data, data + static_cast<size_t>(shot.width * shot.height * 3));
      stbi_image_free(data);
    }
    shot.state = nlohmann::json::parse(testing::Slurp(dump));
    return shot;
  }
};

TEST_F(PauseWindowTest, TheMenuGreysTheGameAndTheSettingsSwitchesRespondToThePointer) {
  const Shot playing = Run("playing", 70, "# nothing pressed\n");
  const Shot menu = Run("menu", 70, Key(30, "Escape"));
  ASSERT_EQ(menu.width, 1280);
  EXPECT_TRUE(menu.state["pause"]["paused"]);
  // The ground left of the menu's panel, between the survival bars and the joystick.
  const double ground = playing.Brightness(40, 200, 380, 420), greyed = menu.Brightness(40, 200, 380, 420);
  EXPECT_LT(greyed, ground * 0.5) << greyed << " vs " << ground;
  // The entries' panel in the middle of the screen shows.
  const std::vector<double> title = menu.Mean(575, 130, 705, 170);
  EXPECT_GT(title[0] - title[2], 30) << "the orange title \"Paused\" on the dark panel";

  // Tap to move's switch, pressed by a tap at its centre: the knob moves right and the track
  // turns orange (the left part of the track, at 1280 x 720).
  const Shot off = Run("settings", 70, Key(30, "Escape") + Press(40, "PauseMenu/Settings"));
  const Shot on =
      Run("switched", 70,
          Key(30, "Escape") + Press(40, "PauseMenu/Settings") + Press(50, "PauseSettings/TapToMove/Switch"));
  EXPECT_EQ(off.state["pause"]["screen"], "settings");
  EXPECT_FALSE(off.state["pause"]["applied"]["tapToMove"]);
  EXPECT_TRUE(on.state["pause"]["applied"]["tapToMove"]);
  const std::vector<double> trackOff = off.Mean(865, 380, 905, 398), trackOn = on.Mean(865, 380, 905, 398);
  EXPECT_GT(trackOn[0] - trackOn[2], 120) << "orange when on";
  EXPECT_LT(trackOff[0] - trackOff[2], 40) << "grey when off";
}

TEST_F(PauseWindowTest, TheFullScreenSwitchFillsTheDisplayAtOnce) {
  const Shot windowed = Run("windowed", 50, Key(10, "Escape") + Press(20, "PauseMenu/Settings"), "800x600");
  const Shot full = Run(
      "full", 50, Key(10, "Escape") + Press(20, "PauseMenu/Settings") + Press(30, "PauseSettings/Fullscreen/Switch"),
      "800x600");
  EXPECT_EQ(windowed.width, 800);
  EXPECT_TRUE(full.state["pause"]["applied"]["fullscreen"]);
  EXPECT_GT(full.width * full.height, 800 * 600) << full.width << " x " << full.height;
}

}  // namespace
}  // namespace regolith
