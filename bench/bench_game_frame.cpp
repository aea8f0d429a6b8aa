// Frame time of the game scene with a home finished on all three levels, in the whole-house
// view: headless (the game's own work per frame) and in a real 1280 x 720 window (skipped
// without a display), where the frame includes drawing. Both count the heap allocations a frame
// makes ("allocs/frame", through the counting operator new below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/engine_setup.h"
#include "construction/home_constructor.h"
#include "content/scenes.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_platform.h"
#include "support/full_home.h"

// Every allocation through operator new in this program is counted (C allocations of the
// libraries underneath are not), so a frame's allocations show as a counter.
namespace {
std::atomic<uint64_t> g_allocations{0};

void* CountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace regolith {
namespace {

// Allocations per iteration of a benchmark loop, as a counter.
class AllocationCounter {
 public:
  AllocationCounter() : start_(g_allocations.load(std::memory_order_relaxed)) {}
  void Report(benchmark::State& state) const {
    const uint64_t made = g_allocations.load(std::memory_order_relaxed) - start_;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(made) / frames : 0;
  }

 private:
  uint64_t start_;
};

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
  AllocationCounter allocations;
  for (auto _ : state) scene.Step(1.0f / 60);
  allocations.Report(state);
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
  AllocationCounter allocations;
  for (auto _ : state) window.RunFrame(scene, 1.0f / 60);
  allocations.Report(state);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace regolith
