// The real window: a small scene drawn through OpenGL and read back. Runs only where a display
// is available (CI runs it under xvfb-run); elsewhere every test here is skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/render/texture_registry.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/sprite_atlas.h"
#include "core/ui/text.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/gl_renderer.h"

namespace regolith {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Pixel {
  int r, g, b;
};

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is unset)";
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.audio = false;
    options.title = "Regolith test";
    options.keepFrames = true;  // the tests read frames back
    platform = std::make_unique<DesktopPlatform>(options);
    if (!platform->ok()) GTEST_SKIP() << "the window did not open: " << platform->error();
    Time::Reset();
    scene.MakeActive();
    scene.AddSystem<InputSystem>();
    scene.AddSystem<EventSystem>();
    scene.AddSystem<RenderWorld>();
    scene.SetBuilder([this](Scene& s) { Build(s); });
    scene.Load();
  }

  void TearDown() override { Screen::SetSize(1280, 720); }

  void Build(Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition(Vec3(0, 5, -8));
    cam->LookAt(Vec3(0, 0, 0));
    camera = cam->AddComponent<Camera>();

    SceneObject* sun = s.CreateObject("Sun");
    sun->SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>()->shadows = true;

    s.CreateObject("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(30, 30),
                                                         Material::Create("ground", Color(0.5f, 0.5f, 0.5f)));
    SceneObject* box = s.CreateObject("Red box");
    box->SetPosition(Vec3(0, 1, 0));
    box->AddComponent<MeshRenderer>(Mesh::Box(Vec3(2, 2, 2)), Material::Create("red", Color(0.9f, 0.1f, 0.1f)));
    const MeshPtr small = Mesh::Box();
    for (int i = 0; i < 3; ++i) {
      SceneObject* b = s.CreateObject("Yellow box");
      b->SetPosition(Vec3(-4.0f + 4.0f * static_cast<float>(i), 0.5f, 4));
      b->AddComponent<MeshRenderer>(small,
                                    Material::Create("yellow", Color(0.9f, 0.8f - 0.2f * static_cast<float>(i), 0.1f)));
    }

    // A box wearing a texture (all green) from the texture table, its material white.
    const uint8_t green[4] = {20, 220, 40, 255};
    std::vector<uint8_t> texels;
    for (int i = 0; i < 4; ++i) texels.insert(texels.end(), green, green + 4);
    auto painted = Material::Create("painted");
    painted->texture = TextureRegistry::Create("green", 2, 2, texels);
    SceneObject* crate = s.CreateObject("Textured box");
    crate->SetPosition(Vec3(4, 0.5f, 0));
    crate->AddComponent<MeshRenderer>(small, painted);

    // The interface at one canvas unit per pixel: a green square near the lower-left corner.
    Canvas* canvas = s.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = Vec2(kWidth, kHeight);
    SceneObject* square = s.CreateObject("Square", &canvas->gameObject());
    auto* rt = square->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->sizeDelta = Vec2(40, 40);
    rt->SetAnchoredPosition(Vec2(30, 30));
    square->AddComponent<Image>()->color = Color(0.1f, 0.9f, 0.2f);
    // A half-filled bar with a two-texel sprite, blue on the left, red on the right: only the
    // blue half shows.
    const Sprite bar = SpriteAtlas::Register("bar", 2, 1, {0, 0, 255, 255, 255, 0, 0, 255});
    SceneObject* gauge = s.CreateObject("Gauge", &canvas->gameObject());
    auto* gt = gauge->AddComponent<RectTransform>();
    gt->anchorMin = gt->anchorMax = Vec2(0, 0);
    gt->sizeDelta = Vec2(80, 20);
    gt->SetAnchoredPosition(Vec2(140, 30));
    auto* gaugeImage = gauge->AddComponent<Image>();
    gaugeImage->sprite = bar;
    gaugeImage->SetFillAmount(0.5f);

    SceneObject* label = s.CreateObject("Label", &canvas->gameObject());
    auto* lt = label->AddComponent<RectTransform>();
    lt->anchorMin = lt->anchorMax = Vec2(1, 1);
    lt->sizeDelta = Vec2(120, 30);
    lt->SetAnchoredPosition(Vec2(-70, -25));
    auto* text = label->AddComponent<Text>();
    text->text = "Regolith";
    text->fontSize = 24;
    text->alignment = TextAlignment::MiddleRight;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(platform->RunFrame(scene, 1.0f / 60));
  }
  // The pixel at a screen point (origin bottom-left), from the last frame.
  Pixel At(float x, float y) {
    const int px = static_cast<int>(x), row = height - 1 - static_cast<int>(y);
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
    return {frame[i], frame[i + 1], frame[i + 2]};
  }
  void Read() { ASSERT_TRUE(platform->ReadFrame(frame, width, height)); }

  std::unique_ptr<DesktopPlatform> platform;
  Scene scene;
  Camera* camera = nullptr;
  std::vector<uint8_t> frame;
  int width = 0, height = 0;
};

TEST_F(DesktopWindowTest, DrawsTheSceneAndTheInterface) {
  Frames(2);
  Read();
  ASSERT_EQ(width, platform->drawableWidth());
  ASSERT_EQ(height, platform->drawableHeight());

  std::set<uint32_t> colours;
  for (size_t i = 0; i < frame.size(); i += 4)
    colours.insert(uint32_t(frame[i]) << 16 | uint32_t(frame[i + 1]) << 8 | frame[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the frame looks blank";

  // The box's front face, where the camera projects its centre.
  const Vec3 centre = camera->WorldToScreenPoint(Vec3(0, 1, -1));
  const Pixel box = At(centre.x, centre.y);
  EXPECT_GT(box.r, 60);
  EXPECT_GT(box.r, 2 * box.g) << box.r << " " << box.g << " " << box.b;
  EXPECT_GT(box.r, 2 * box.b);

  // The sky fills the top row; blue is its strongest channel in the default gradient.
  const Pixel sky = At(5, static_cast<float>(height) - 2);
  EXPECT_GT(sky.b, sky.r);

  // The interface square sits over the 3D frame.
  const Pixel square = At(30, 30);
  EXPECT_GT(square.g, 180);
  EXPECT_LT(square.r, 60);
  // The bar spans x 100..180; half filled, its left part shows the sprite's blue texel and its
  // right half shows the scene behind it.
  const Pixel barLeft = At(106, 30), barRight = At(170, 30);
  EXPECT_GT(barLeft.b, 200);
  EXPECT_LT(barLeft.r, 80);
  EXPECT_FALSE(barRight.b > 200 && barRight.r < 80);
  EXPECT_FALSE(barRight.r > 200 && barRight.b < 80) << "the sprite's red half is drawn";

  // The textured box shows its texture's green.
  const Vec3 crate = camera->WorldToScreenPoint(Vec3(4, 0.5f, -0.5f));
  const Pixel painted = At(crate.x, crate.y);
  EXPECT_GT(painted.g, 2 * painted.r);
  EXPECT_GT(painted.g, 2 * painted.b);

  // The label draws light pixels in its rectangle at the top right.
  int light = 0;
  for (int y = height - 40; y < height - 10; ++y)
    for (int x = width - 130; x < width - 10; ++x) {
      const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
      if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
    }
  EXPECT_GT(light, 20) << "no text drawn";

  const GlFrameStats& stats = platform->renderer().stats();
  EXPECT_EQ(stats.items, 6);
  // One instanced draw per mesh in the shadow pass when it is drawn (plane, big box, the four
  // small boxes), the sky, per mesh and texture in the camera pass (the small boxes in their
  // different colours and textures), and the scene put into the frame.
  EXPECT_EQ(stats.drawCalls, 1 + 4 + 1);  // the scene is still: the shadow map is kept
  EXPECT_FALSE(stats.shadowMapDrawn);
  EXPECT_GT(stats.shadowCasters, 0);

  scene.Find("Red box")->SetPosition(Vec3(0, 1.5f, 0));
  Frames(1);
  EXPECT_TRUE(platform->renderer().stats().shadowMapDrawn);
  EXPECT_EQ(platform->renderer().stats().drawCalls, 3 + 1 + 4 + 1);
}

// While one caster moves, the map keeps the still casters' depths and draws only the mover over
// them: the frame is the one a map drawn whole from the same scene gives.
TEST_F(DesktopWindowTest, AMovingCasterIsDrawnOverTheKeptDepthsOfTheStillOnes) {
  SceneObject* red = scene.Find("Red box");
  ASSERT_TRUE(red);
  const Vec3 at(0.4f, 1.5f, 0);
  red->SetPosition(at);
  Frames(2);
  // A map made anew is drawn whole: the box stands still among the others.
  const int size = platform->renderer().shadowMapSize;
  platform->renderer().shadowMapSize = size / 2;
  Frames(1);
  platform->renderer().shadowMapSize = size;
  Frames(1);
  EXPECT_TRUE(platform->renderer().stats().stillCastersDrawn);
  EXPECT_EQ(platform->renderer().stats().movingCasters, 0);
  Read();
  const std::vector<uint8_t> whole = frame;

  // Away and back: the second frame draws the mover alone over the kept depths.
  red->SetPosition(at + Vec3(1, 0, 0));
  Frames(1);
  red->SetPosition(at);
  Frames(1);
  const GlFrameStats& moving = platform->renderer().stats();
  EXPECT_TRUE(moving.shadowMapDrawn);
  EXPECT_FALSE(moving.stillCastersDrawn);
  EXPECT_EQ(moving.movingCasters, 1);
  Read();
  EXPECT_TRUE(whole == frame) << "the kept depths with the mover over them differ from the map drawn whole";
}

// Edge smoothing changes pixels at the scene's contrasty edges only: not inside a face, not
// in the interface drawn over the scene.
TEST_F(DesktopWindowTest, EdgeSmoothingSoftensTheScenesEdgesAndLeavesFacesAndTheInterface) {
  platform->renderer().antiAliasing = false;
  Frames(2);
  Read();
  const std::vector<uint8_t> sharp = frame;
  platform->renderer().antiAliasing = true;
  Frames(1);
  Read();
  ASSERT_EQ(frame.size(), sharp.size());

  const Vec3 face = camera->WorldToScreenPoint(Vec3(0, 1, -1));
  const Vec3 edge = camera->WorldToScreenPoint(Vec3(1, 2, -1));  // the box's top right corner
  int changedNearEdge = 0, changedInFace = 0, changedInInterface = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      if (std::equal(&frame[i], &frame[i] + 3, &sharp[i])) continue;
      if (std::abs(x - static_cast<int>(edge.x)) < 12 && std::abs(y - static_cast<int>(edge.y)) < 12) ++changedNearEdge;
      if (std::abs(x - static_cast<int>(face.x)) < 6 && std::abs(y - static_cast<int>(face.y)) < 6) ++changedInFace;
      if (x >= 10 && x < 50 && y >= 10 && y < 50) ++changedInInterface;  // the green square
    }
  EXPECT_GT(changedNearEdge, 3);
  EXPECT_EQ(changedInFace, 0);
  EXPECT_EQ(changedInInterface, 0);
}

// Puts its object where it should look from in Start, as the game's camera rig places its
// camera: until then the camera stands where it was made, at the origin looking along +z.
class PlacedInStart : public Behaviour {
 public:
  Vec3 from, at;
  void Start() override {
    gameObject().SetPosition(from);
    gameObject().LookAt(at);
  }
};

TEST_F(DesktopWindowTest, TheFirstFrameAfterASceneLoadsIsDrawnFromWhereItsCameraWasPlaced) {
  Frames(2);  // the first scene, its camera on the red box
  // The next scene's camera, once placed, looks at a magenta box; from where it is made it
  // would see a green one straight ahead.
  scene.SetBuilder([](Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* placed = cam->AddComponent<PlacedInStart>();
    placed->from = Vec3(20, 2, -6);
    placed->at = Vec3(20, 1, 0);
    SceneObject* sun = s.CreateObject("Sun");
    sun->SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    SceneObject* unplaced = s.CreateObject("Ahead of the origin");
    unplaced->SetPosition(Vec3(0, 0, 6));
    unplaced->AddComponent<MeshRenderer>(Mesh::Box(Vec3(4, 4, 4)), Material::Create("green", Color(0.1f, 0.9f, 0.1f)));
    SceneObject* target = s.CreateObject("Looked at");
    target->SetPosition(Vec3(20, 1, 0));
    target->AddComponent<MeshRenderer>(Mesh::Box(Vec3(2, 2, 2)), Material::Create("magenta", Color(0.9f, 0.1f, 0.9f)));
  });
  scene.RequestReload();  // at the end of the next step, as the start scene hands over
  const int64_t drawn = platform->framesDrawn();
  for (int step = 0; step < 3 && platform->framesDrawn() == drawn; ++step) Frames(1);
  ASSERT_GT(platform->framesDrawn(), drawn) << "the loaded scene is drawn";
  Read();
  const Pixel centre = At(kWidth / 2.0f, kHeight / 2.0f);
  EXPECT_GT(centre.r, 2 * centre.g) << centre.r << " " << centre.g << " " << centre.b << ": not the placed view";
  EXPECT_GT(centre.b, 2 * centre.g) << centre.r << " " << centre.g << " " << centre.b << ": not the placed view";
}

TEST_F(DesktopWindowTest, ANineSliceFrameIsEquallyThickAndSharpOnEverySideWhereverItSits) {
  // A 16-texel white frame, two texels wide, its 4-texel border kept: over black, at one canvas
  // unit a pixel, at a place and size between pixels.
  std::vector<uint8_t> pixels(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x < 2 || y < 2 || x >= 14 || y >= 14)
        for (int c = 0; c < 4; ++c) pixels[static_cast<size_t>((y * 16 + x) * 4 + c)] = 255;
  const Sprite frameSprite = SpriteAtlas::Register("test frame", 16, 16, std::move(pixels), 4);
  Canvas* canvas = scene.CreateObject("Frames")->AddComponent<Canvas>();
  canvas->referenceResolution = Vec2(kWidth, kHeight);
  auto widget = [&](const char* name, Vec2 size, Vec2 at, Color color, Sprite sprite) {
    SceneObject* o = scene.CreateObject(name, &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
  };
  widget("Black", Vec2(100, 80), Vec2(220, 150), Color(0, 0, 0), Sprite{});
  widget("Frame", Vec2(50.3f, 36.6f), Vec2(220.4f, 150.45f), Color(1, 1, 1), frameSprite);
  Frames(2);
  Read();

  // White pixels from each side inward, through the middle of the frame; every pixel of the
  // frame is either white or black (no edge blurred over two pixels).
  auto side = [&](int x, int y, int dx, int dy) {
    int white = 0;
    for (int i = 0; i < 12; ++i, x += dx, y += dy) {
      const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
      EXPECT_TRUE((p.r > 245 && p.g > 245 && p.b > 245) || (p.r < 10 && p.g < 10 && p.b < 10))
          << "at " << x << ", " << y << ": " << p.r << " " << p.g << " " << p.b;
      white += p.r > 245;
    }
    return white;
  };
  EXPECT_EQ(side(190, 150, 1, 0), 2) << "left";
  EXPECT_EQ(side(250, 150, -1, 0), 2) << "right";
  EXPECT_EQ(side(220, 125, 0, 1), 2) << "bottom";
  EXPECT_EQ(side(220, 175, 0, -1), 2) << "top";
}

// Shadow lookups that gather the map four texels at a time give the frame that single reads
// give: the same nine texels, the same weights.
TEST_F(DesktopWindowTest, GatheredShadowReadsDrawTheSameFrameAsSingleReads) {
  GlLitPrograms& programs = platform->renderer().litPrograms();
  if (!programs.gathersShadowTexels()) GTEST_SKIP() << "the driver has no texture gathers";
  // Light from the left at 45 degrees: the 2 m box throws its shadow 2 m to its right.
  scene.Find("Sun")->SetRotation(Quat::Euler(45, 90, 0));
  Frames(2);
  Read();
  const std::vector<uint8_t> gathered = frame;
  const Vec3 inShadow = camera->WorldToScreenPoint(Vec3(2, 0, -0.5f));
  const Vec3 inLight = camera->WorldToScreenPoint(Vec3(-2, 0, -0.5f));
  const Pixel dark = At(inShadow.x, inShadow.y), bright = At(inLight.x, inLight.y);
  EXPECT_LT(dark.r + dark.g + dark.b + 60, bright.r + bright.g + bright.b) << "there is a shadow to compare";

  programs.GatherShadowTexels(false);
  Frames(1);
  Read();
  programs.GatherShadowTexels(true);
  ASSERT_EQ(frame.size(), gathered.size());
  int differing = 0;
  for (size_t i = 0; i < frame.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(frame[i + k]) - int(gathered[i + k])));
    if (most > 2) ++differing;
  }
  EXPECT_LE(differing, 4) << "of " << frame.size() / 4 << " pixels";
}

TEST_F(DesktopWindowTest, TheSunsShadowDarkensTheGroundBesideTheBox) {
  // Light from the left at 45 degrees: the 2 m box throws its shadow 2 m to its right.
  Light* sun = scene.Find("Sun")->GetComponent<Light>();
  sun->transform().SetRotation(Quat::Euler(45, 90, 0));
  const Vec3 ground = camera->WorldToScreenPoint(Vec3(2, 0, -0.5f));
  Frames(1);
  Read();
  const Pixel shadowed = At(ground.x, ground.y);
  sun->shadows = false;
  Frames(1);
  Read();
  const Pixel lit = At(ground.x, ground.y);
  EXPECT_LT(shadowed.r + shadowed.g + shadowed.b + 60, lit.r + lit.g + lit.b)
      << "shadowed " << shadowed.r << "," << shadowed.g << "," << shadowed.b << " lit " << lit.r << "," << lit.g << ","
      << lit.b;
  EXPECT_EQ(platform->renderer().stats().shadowCasters, 0);
}

TEST_F(DesktopWindowTest, ScreenshotIsAPngOfTheDrawableSize) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  const std::string path = ::testing::TempDir() + "regolith_desktop_shot.png";
  EXPECT_FALSE(platform->SaveScreenshot(path)) << "no frame has been drawn yet";
  EXPECT_TRUE(log->Contains(LogLevel::Error, "no frame has been drawn yet"));
  Frames(2);
  ASSERT_TRUE(platform->SaveScreenshot(path));

  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  auto be32 = [&](size_t at) {
    return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
  };
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(be32(16), platform->drawableWidth());
  EXPECT_EQ(be32(20), platform->drawableHeight());

  EXPECT_FALSE(platform->SaveScreenshot("/nonexistent-folder/x.png"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Could not save the screenshot \"/nonexistent-folder/x.png\""));
}

TEST_F(DesktopWindowTest, WindowEventsReachTheInputAndCloseEndsTheRun) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_D;
  SDL_PushEvent(&key);
  SDL_Event f1 = key;
  f1.key.keysym.scancode = SDL_SCANCODE_F1;
  SDL_PushEvent(&f1);
  Frames(1);
  EXPECT_TRUE(scene.GetSystem<InputSystem>()->state().key(KeyCode::D));
  EXPECT_TRUE(platform->overlay().visible);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  int asked = 0;
  const int64_t frames = platform->Run(scene, [&] { return ++asked > 100; });
  EXPECT_TRUE(platform->quitRequested());
  EXPECT_EQ(frames, 0);
}

TEST_F(DesktopWindowTest, MeshesUploadOncePerVersionAndDisabledRenderersVanish) {
  Frames(1);
  const int uploads = platform->renderer().meshes().uploads();
  Frames(2);
  EXPECT_EQ(platform->renderer().meshes().uploads(), uploads);

  MeshRenderer* box = scene.Find("Red box")->GetComponent<MeshRenderer>();
  box->mesh->Apply();  // a new version
  Frames(1);
  EXPECT_EQ(platform->renderer().meshes().uploads(), uploads + 1);

  box->SetEnabled(false);
  Frames(1);
  Read();
  EXPECT_EQ(platform->renderer().stats().items, 5);
  const Vec3 centre = camera->WorldToScreenPoint(Vec3(0, 1, -1));
  const Pixel p = At(centre.x, centre.y);
  EXPECT_FALSE(p.r > 2 * p.g && p.r > 2 * p.b) << "the disabled box is still drawn";

  // Once the mesh itself is gone, its GPU copy goes too.
  platform->renderer().collectEveryFrames = 1;
  const size_t cached = platform->renderer().meshes().size();
  box->mesh.reset();
  Frames(1);
  EXPECT_EQ(platform->renderer().meshes().size(), cached - 1);
}

TEST_F(DesktopWindowTest, ResizingTheWindowResizesTheScreenAndTheFrame) {
  Frames(1);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  Frames(2);
  EXPECT_EQ(platform->drawableWidth(), 400);
  EXPECT_EQ(platform->drawableHeight(), 300);
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 300);
  Read();
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);
  // The interface follows: the square still sits 30 px from the lower-left corner.
  EXPECT_GT(At(30, 30).g, 180);
}

}  // namespace
}  // namespace regolith
