// The game logic of a field of worms per frame, headless: copies of the game's worm template on a
// grid twelve units apart around a player standing still, so the few near the player are out
// (turning, striking, biting) and the rest lie hidden and only watch the distance. "out" is how
// many are out at the end; allocs/frame counts the heap allocations of a frame
// (strikes, bites and their damage numbers are rare events, not per-frame work).
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/engine_setup.h"
#include "content/worm_model.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/worm.h"
#include "platform/headless/headless_platform.h"
#include "player/character_stats.h"
#include "player/interactable.h"
#include "support/counted_allocations.h"
#include "support/full_home.h"

namespace regolith {
namespace {

constexpr float kSpacing = 12;

void BM_WormField(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-worms");
  HeadlessPlatform platform(1280, 720);
  Time::Reset();
  Scene scene;
  scene.MakeActive();
  InstallEngineSystems(scene, Backend::Headless);
  SceneObject* player = scene.CreateObject("Player");
  player->SetTag("Player");
  auto* stats = player->AddComponent<PlayerStats>();
  stats->maxHealth = stats->currentHealth = 1e9f;  // the bites never end the run
  player->AddComponent<PlayerInteractions>();
  scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();

  const int worms = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(worms))));
  const float middle = kSpacing * static_cast<float>(side - 1) / 2;
  for (int i = 0; i < worms; ++i) {
    const Vec3 at(kSpacing * static_cast<float>(i % side) - middle, 0,
                  kSpacing * static_cast<float>(i / side) - middle);
    scene.Instantiate(WormTemplate(), at, Quat::identity());
  }
  // Between worms, so the nearest few come out.
  player->SetPosition(Vec3(kSpacing / 2, 0, kSpacing / 3));
  for (int i = 0; i < 180; ++i) scene.Step(1.0f / 60);

  const bench::AllocationCounter allocations;
  for (auto _ : state) scene.Step(1.0f / 60);
  allocations.Report(state);
  int out = 0;
  for (const worm_control* w : scene.FindObjectsOfType<worm_control>()) out += w->state == wormStates::spawned;
  state.counters["out"] = out;
}
BENCHMARK(BM_WormField)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith

BENCHMARK_MAIN();
