// The inventory's turning player preview in the real window: the game's preview (a copy of the
// astronaut on its own stage, drawn by its own camera into a render texture) in a panel over a
// small lit scene, read back. Runs only where a display is available, like the other window
// tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "content/player_preview.h"
#include "core/animation/animation_system.h"
#include "core/input/input_system.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/gl_renderer.h"
#include "player/render_player_rotator.h"

namespace regolith {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The panel, in pixels from the lower-left corner (the canvas is at one unit a pixel).
constexpr int kPanelX = 190, kPanelY = 30, kPanelW = 110, kPanelH = 180;

class PlayerPreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is unset)";
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.audio = false;
    options.title = "Regolith test";
    options.keepFrames = true;
    platform = std::make_unique<DesktopPlatform>(options);
    if (!platform->ok()) GTEST_SKIP() << "the window did not open: " << platform->error();
    Time::Reset();
    scene.MakeActive();
    scene.AddSystem<InputSystem>();
    scene.AddSystem<EventSystem>();
    scene.AddSystem<AnimationSystem>();
    scene.AddSystem<RenderWorld>();
    scene.SetBuilder([this](Scene& s) { Build(s); });
    scene.Load();
  }
  void TearDown() override { Screen::SetSize(1280, 720); }

  // A lit ground with a box on it, seen by a main camera that leaves the preview's layer out
  // (as the game's does), and a dark panel at the right for the preview.
  void Build(Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition(Vec3(0, 5, -8));
    cam->LookAt(Vec3(0, 0, 0));
    cam->AddComponent<Camera>()->cullingMask = ~LayerMask::Of(kPlayerPreviewLayer);
    SceneObject* sun = s.CreateObject("Sun");
    sun->SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>()->shadows = true;
    s.CreateObject("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(30, 30),
                                                         Material::Create("ground", Color(0.5f, 0.5f, 0.5f)));
    SceneObject* box = s.CreateObject("Box");
    box->SetPosition(Vec3(0, 1, 0));
    box->AddComponent<MeshRenderer>(Mesh::Box(Vec3(2, 2, 2)), Material::Create("red", Color(0.9f, 0.1f, 0.1f)));

    Canvas* canvas = s.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = Vec2(kWidth, kHeight);
    panel = s.CreateObject("PreviewPanel", &canvas->gameObject());
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0, 0);
    rt->sizeDelta = Vec2(kPanelW, kPanelH);
    rt->SetAnchoredPosition(Vec2(kPanelX, kPanelY));
    panel->AddComponent<Image>()->color = Color(0.08f, 0.10f, 0.14f, 1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(platform->RunFrame(scene, 1.0f / 60));
  }
  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(platform->ReadFrame(rgba, w, h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    return rgba;
  }
  // Whether a pixel (rows from the top, as ReadFrame gives them) lies in the panel.
  static bool InPanel(size_t pixel) {
    const int x = static_cast<int>(pixel % kWidth), y = kHeight - 1 - static_cast<int>(pixel / kWidth);
    return x >= kPanelX && x < kPanelX + kPanelW && y >= kPanelY && y < kPanelY + kPanelH;
  }
  // The suit's light grey, lit: bright in every channel and hardly tinted.
  static int SuitPixelsInPanel(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t p = 0; p * 4 < rgba.size(); ++p) {
      const uint8_t r = rgba[p * 4], g = rgba[p * 4 + 1], b = rgba[p * 4 + 2];
      const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
      if (InPanel(p) && lo > 140 && hi - lo < 40) ++count;
    }
    return count;
  }
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool inPanel) {
    int count = 0;
    for (size_t p = 0; p * 4 < a.size() && p * 4 < b.size(); ++p)
      if (InPanel(p) == inPanel &&
          (a[p * 4] != b[p * 4] || a[p * 4 + 1] != b[p * 4 + 1] || a[p * 4 + 2] != b[p * 4 + 2]))
        ++count;
    return count;
  }

  std::unique_ptr<DesktopPlatform> platform;
  Scene scene;
  SceneObject* panel = nullptr;
};

TEST_F(PlayerPreviewWindowTest, ThePanelShowsTheModelTurning) {
  const PlayerPreview preview = BuildPlayerPreview(scene, *panel);
  Frames(3);
  EXPECT_EQ(platform->renderer().stats().targetCameras, 1);
  const std::vector<uint8_t> first = Frame();
  EXPECT_GT(SuitPixelsInPanel(first), 200) << "no suit in the panel";

  Frames(30);  // 18 degrees further round
  EXPECT_NEAR(preview.rotator->currentRotation, 33 * kPlayerPreviewTurnSpeed, 1e-3f);
  const std::vector<uint8_t> later = Frame();
  EXPECT_GT(SuitPixelsInPanel(later), 200);
  EXPECT_GT(Differing(first, later, true), 100) << "the model did not turn";
  EXPECT_EQ(Differing(first, later, false), 0) << "nothing moves outside the panel";
}

// The preview's pass leaves the main frame as it was: hidden, the frame is the frame of the scene
// without a preview, and nothing extra is drawn; shown, only the panel changes.
TEST_F(PlayerPreviewWindowTest, TheMainFrameIsUnchangedByThePreview) {
  Frames(3);
  const std::vector<uint8_t> without = Frame();
  const GlFrameStats plain = platform->renderer().stats();

  panel->SetActive(false);
  const PlayerPreview preview = BuildPlayerPreview(scene, *panel);
  Frames(2);
  EXPECT_FALSE(preview.stage->activeInHierarchy()) << "a hidden preview keeps its stage asleep";
  EXPECT_EQ(platform->renderer().stats().targetCameras, 0);
  EXPECT_EQ(platform->renderer().stats().drawCalls, plain.drawCalls);
  EXPECT_EQ(platform->renderer().stats().items, plain.items);
  const std::vector<uint8_t> hidden = Frame();
  // The panel is gone from the interface too; everything else is as without the preview.
  panel->SetActive(true);
  Frames(2);
  const std::vector<uint8_t> shown = Frame();
  EXPECT_TRUE(preview.stage->activeInHierarchy());
  EXPECT_EQ(platform->renderer().stats().targetCameras, 1);
  EXPECT_EQ(platform->renderer().stats().items, plain.items) << "the main camera does not see the stage";
  EXPECT_EQ(Differing(without, shown, false), 0) << "the preview changed the main frame";
  EXPECT_GT(Differing(without, shown, true), 200);
  EXPECT_EQ(Differing(without, hidden, false), 0);

  panel->SetActive(false);
  Frames(1);
  EXPECT_FALSE(preview.stage->activeInHierarchy());
  EXPECT_EQ(platform->renderer().stats().targetCameras, 0);
}

}  // namespace
}  // namespace regolith
