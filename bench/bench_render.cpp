// Frames of a three-storey home drawn in a real window: about 3000 box, pillar and furniture
// renderers in a dozen materials, a sun with shadows, the camera at the game's three-quarter
// view. Each iteration is one whole desktop frame: events, scene step, shadow and camera
// passes, interface pass, present (vsync off). The same frames of an empty scene (a camera and
// nothing to draw) run beside them, so the home's own cost reads against the window's fixed
// cost on the same machine load. Frame times and fps are wall time: the software rasteriser
// draws on its own threads, which the main thread's CPU time does not see; allThreadsMs is the
// CPU time of every thread per frame, the work whatever else the machine runs. Without a
// display it skips.
//
// Also the CPU side alone (building the sorted, instanced draw order), which needs no window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/draw_queue.h"
#include "platform/desktop/gl_renderer.h"
#include "support/process_cpu.h"
#include "support/window_frames.h"

namespace regolith {
namespace {

constexpr int kCells = 20;  // cells along each side of a storey
constexpr float kCell = 2.0f;
constexpr int kLevels = 3;

// Floor tiles, outer and inner walls, pillars, and furniture on every storey.
int BuildHome(Scene& scene) {
  const MeshPtr tile = Mesh::Box(Vec3(kCell, 0.2f, kCell));
  const MeshPtr wall = Mesh::Box(Vec3(kCell, 2.8f, 0.2f));
  const MeshPtr pillar = Mesh::Cylinder(0.15f, 2.8f, 12);
  const MeshPtr crate = Mesh::Box(Vec3(0.6f, 0.6f, 0.6f));
  const MeshPtr table = Mesh::Box(Vec3(1.2f, 0.1f, 0.8f));
  const MeshPtr leg = Mesh::Box(Vec3(0.08f, 0.7f, 0.08f));
  std::vector<MaterialPtr> colours;
  for (int i = 0; i < 12; ++i)
    colours.push_back(Material::Create("c" + std::to_string(i), Color(0.3f + 0.05f * static_cast<float>(i), 0.5f,
                                                                      0.8f - 0.04f * static_cast<float>(i))));
  int count = 0;
  auto add = [&](const MeshPtr& mesh, Vec3 at, int colour, float yaw = 0) {
    SceneObject* o = scene.CreateObject("part");
    o->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    o->AddComponent<MeshRenderer>(mesh, colours[static_cast<size_t>(colour) % colours.size()]);
    ++count;
  };
  const float half = kCells * kCell / 2;
  for (int level = 0; level < kLevels; ++level) {
    const float y = static_cast<float>(level) * 3.0f;
    for (int x = 0; x < kCells; ++x)
      for (int z = 0; z < kCells; ++z) {
        const Vec3 c(-half + (static_cast<float>(x) + 0.5f) * kCell, y, -half + (static_cast<float>(z) + 0.5f) * kCell);
        add(tile, c, level);
        if ((x + z + level) % 3 == 0) add(crate, c + Vec3(0.4f, 0.4f, 0.3f), 5 + x % 3);
        if ((x * 7 + z * 3 + level) % 5 == 0) {
          add(table, c + Vec3(0, 0.8f, 0), 9);
          for (float lx : {-0.5f, 0.5f})
            for (float lz : {-0.3f, 0.3f}) add(leg, c + Vec3(lx, 0.45f, lz), 10);
        }
      }
    for (int i = 0; i < kCells; ++i) {
      const float t = -half + (static_cast<float>(i) + 0.5f) * kCell;
      add(wall, Vec3(t, y + 1.5f, -half), 3);
      add(wall, Vec3(t, y + 1.5f, half), 3);
      add(wall, Vec3(-half, y + 1.5f, t), 3, 90);
      add(wall, Vec3(half, y + 1.5f, t), 3, 90);
      if (i % 4 != 1) add(wall, Vec3(t, y + 1.5f, 0), 4);  // an inner wall with doorways
      add(pillar, Vec3(-half + static_cast<float>(i) * kCell, y + 1.5f, -half), 11);
    }
  }
  return count;
}

void AddCamera(Scene& scene) {
  SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition(Vec3(0, 30, -30));
  cam->LookAt(Vec3(0, 3, 0));
  cam->AddComponent<Camera>();
}

void BuildScene(Scene& scene) {
  AddCamera(scene);
  SceneObject* sun = scene.CreateObject("Sun");
  sun->SetRotation(Quat::Euler(50, 30, 0));
  sun->AddComponent<Light>()->shadows = true;
  // The ground takes shadows but throws none (nothing is below it).
  scene.CreateObject("Ground")
      ->AddComponent<MeshRenderer>(Mesh::Plane(200, 200), Material::Create("ground"))
      ->shadowCasting = false;
  BuildHome(scene);
}

// A still home keeps its shadow map from frame to frame; with one part moving, every frame
// draws the map again (the cost whenever anything that casts moves).
enum class Content { Empty, Home, HomeWithAMovingPart, HomeWithoutShadows };

// One desktop frame per iteration at `width` x `height`.
void BM_Frame(benchmark::State& state, Content content, int width, int height) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  DesktopOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  options.audio = false;
  DesktopPlatform platform(options);
  if (!platform.ok()) {
    state.SkipWithError(platform.error().c_str());
    return;
  }
  Time::Reset();
  Scene scene;
  scene.MakeActive();
  scene.AddSystem<RenderWorld>();
  scene.SetBuilder(content == Content::Empty ? AddCamera : BuildScene);
  scene.Load();
  if (content == Content::HomeWithoutShadows) scene.Find("Sun")->GetComponent<Light>()->shadows = false;
  SceneObject* mover = content == Content::HomeWithAMovingPart ? scene.Find("part") : nullptr;
  for (int i = 0; i < 3; ++i) platform.RunFrame(scene, 1.0f / 60);  // uploads, warm caches
  const double cpuBefore = bench::ProcessCpuSeconds();
  int shadowDraws = 0, frame = 0;
  for (auto _ : state) {
    if (mover) mover->SetPosition(mover->position() + Vec3(0, (++frame % 2 ? 0.01f : -0.01f), 0));
    platform.RunFrame(scene, 1.0f / 60);
    if (platform.renderer().stats().shadowMapDrawn) ++shadowDraws;
  }
  const double cpuPerFrame = (bench::ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  const GlFrameStats& s = platform.renderer().stats();
  state.counters["renderers"] = s.items;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["culled"] = s.culled;
  state.counters["shadowed"] = s.shadowed;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allThreadsMs"] = cpuPerFrame * 1000.0;
  state.counters["shadowDraws/frame"] = static_cast<double>(shadowDraws) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_Frame, empty_720p, Content::Empty, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, home_720p, Content::Home, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, home_moving_part_720p, Content::HomeWithAMovingPart, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, home_no_shadows_720p, Content::HomeWithoutShadows, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, empty_1080p, Content::Empty, 1920, 1080)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, home_1080p, Content::Home, 1920, 1080)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_Frame, home_moving_part_1080p, Content::HomeWithAMovingPart, 1920, 1080)
    ->Apply(bench::WindowFrames);

// The renderer's CPU work for the same home: culling, instance values, sorting into runs.
void BM_HomeDrawQueue(benchmark::State& state) {
  Time::Reset();
  Screen::SetSize(1280, 720);
  Scene scene;
  scene.MakeActive();
  auto& world = scene.AddSystem<RenderWorld>();
  scene.SetBuilder(BuildScene);
  scene.Load();
  Camera* camera = Camera::main(scene);
  const Mat4 view = camera->viewMatrix();
  const Frustum frustum(camera->projectionMatrix() * view);
  const Mat4 light =
      Mat4::Ortho(-60, 60, -60, 60, -100, 100) * Mat4::LookAt(Vec3(0, 50, 0), Vec3(0, 0, 0), Vec3::forward());
  DrawQueue queue;
  for (auto _ : state) {
    queue.Build(world.renderers(), view, frustum, &light);
    benchmark::DoNotOptimize(queue.instances().data());
  }
  state.counters["renderers"] = queue.stats().items;
  state.counters["opaqueRuns"] = static_cast<double>(queue.opaque().size());
}
BENCHMARK(BM_HomeDrawQueue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
