// The windowed build end to end (needs a display; scripts/test provides a virtual one): both
// scenes render real frames, and the construction panel appears once its button is tapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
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
    std::vector<std::string> args = {"--scene", scene, "--frames", std::to_string(frames), "--data-dir",
                                     (root / "data").string(), "--screenshot", (root / name).string()};
    if (!script.empty()) {
      std::ofstream(root / "script.jsonl") << script;
      args.push_back("--input");
      args.push_back((root / "script.jsonl").string());
    }
    auto r = RunRegolith(args, root);
    EXPECT_EQ(r.exitCode, 0) << r.err;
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

}  // namespace
}  // namespace regolith
