// Frame time of the game scene with a home finished on all three levels, in the whole-house
// view: headless (the game's own work per frame) and in a real window at 1280 x 720 and
// 1920 x 1080 (skipped without a display), where the frame includes drawing. The window runs
// also time a new game (nothing built yet) on the same run, to read the home's cost against.
// Window frame times and fps are wall time (the software rasteriser draws on its own threads);
// allThreadsMs is the CPU time of every thread per frame, the work whatever else the machine runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/engine_setup.h"
#include "construction/home_constructor.h"
#include "content/scenes.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/headless/headless_platform.h"
#include "support/full_home.h"
#include "support/process_cpu.h"

namespace regolith {
namespace {

// Loads the game scene and, when asked, finishes the whole home on it.
void PrepareGame(Scene& scene, Backend backend, bool withHome = true) {
  Time::Reset();
  scene.MakeActive();
  InstallEngineSystems(scene, backend);
  scene.SetBuilder(BuildGameScene);
  scene.Load();
  scene.Step(1.0f / 60);
  if (!withHome) return;
  HomeConstructor& home = *HomeConstructor::instance;
  bench::BuildWholeHome(home);
  home.currentLevel = 3;
  home.ChangeLevel();
}

void BM_GameFrameHeadless(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-game");
  HeadlessPlatform platform(1280, 720);
  Scene scene;
  PrepareGame(scene, Backend::Headless);
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);  // settle: camera, navigation rebuilds
  for (auto _ : state) scene.Step(1.0f / 60);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_GameFrameWindow(benchmark::State& state, bool withHome, int width, int height) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  bench::QuietGame quiet("regolith-bench-game-window");
  DesktopOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;  // measure the work, not the display's pace
  options.audio = false;
  DesktopPlatform window(options);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  Scene scene;
  PrepareGame(scene, Backend::Desktop, withHome);
  for (int i = 0; i < 30; ++i) window.RunFrame(scene, 1.0f / 60);
  const double cpuBefore = bench::ProcessCpuSeconds();
  for (auto _ : state) window.RunFrame(scene, 1.0f / 60);
  const double cpuPerFrame = (bench::ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  const GlFrameStats& s = window.renderer().stats();
  state.counters["renderers"] = s.items;
  state.counters["culled"] = s.culled;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allThreadsMs"] = cpuPerFrame * 1000.0;
}
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_720p, false, 1280, 720)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameFrameWindow, full_home_720p, true, 1280, 720)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_1080p, false, 1920, 1080)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameFrameWindow, full_home_1080p, true, 1920, 1080)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace regolith
