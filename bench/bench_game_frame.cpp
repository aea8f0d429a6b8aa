// Frame time of the game scene with a home finished on all three levels, in the whole-house
// view: headless (the game's own work per frame) and in a real 1280 x 720 window (skipped
// without a display), where the frame includes drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/engine_setup.h"
#include "construction/home_constructor.h"
#include "content/scenes.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_platform.h"
#include "support/full_home.h"

namespace regolith {
namespace {

// Loads the game scene and finishes the whole home on it.
void PrepareGame(Scene& scene, Backend backend) {
  Time::Reset();
  scene.MakeActive();
  InstallEngineSystems(scene, backend);
  scene.SetBuilder(BuildGameScene);
  scene.Load();
  scene.Step(1.0f / 60);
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

void BM_GameFrameWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  bench::QuietGame quiet("regolith-bench-game-window");
  DesktopOptions options;
  options.vsync = false;  // measure the work, not the display's pace
  options.audio = false;
  DesktopPlatform window(options);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  Scene scene;
  PrepareGame(scene, Backend::Desktop);
  for (int i = 0; i < 30; ++i) window.RunFrame(scene, 1.0f / 60);
  for (auto _ : state) window.RunFrame(scene, 1.0f / 60);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace regolith
