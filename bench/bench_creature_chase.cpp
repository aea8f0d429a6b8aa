// The cost of a frame of the game scene, headless, while 200 ground creatures and serpents chase
// the player over the navigation mesh: awake from the start in a ring 12 to 40 m around it while
// it walks a wide circle by the stick (so they keep following, planning again as it moves, and
// those that reach it strike). The player cannot die here. Beside the frame time, the heap
// allocations a frame makes ("allocs/frame") and how many creatures were striking at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "app/engine_setup.h"
#include "content/creature_models.h"
#include "content/scenes.h"
#include "core/input/input_system.h"
#include "core/math/mathf.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/creature_kinds.h"
#include "creatures/enemy_movement.h"
#include "platform/headless/headless_platform.h"
#include "player/character_stats.h"
#include "support/counted_allocations.h"
#include "support/full_home.h"

namespace regolith {
namespace {

using bench::AllocationCounter;

constexpr int kCreatures = 200;

void BM_CreatureChase(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-creature-chase");
  HeadlessPlatform platform(1280, 720);
  Scene scene;
  Time::Reset();
  scene.MakeActive();
  InstallEngineSystems(scene, Backend::Headless);
  scene.SetBuilder(BuildGameScene);
  scene.Load();
  scene.Step(1.0f / 60);
  PlayerManager::instance->oxygenLoss = 0;
  PlayerStats& player = *PlayerManager::instance->pStats;
  player.maxHealth = player.currentHealth = 1e9f;
  const Vec3 centre = player.transform().position();
  const std::string_view kinds[] = {creature_kinds::kWalker, creature_kinds::kRoller, creature_kinds::kSpider,
                                    creature_kinds::kSerpent};
  std::vector<ChaseMovement*> chasers;
  for (int i = 0; i < kCreatures; ++i) {
    const float angle = static_cast<float>(i) * 137.5f * Mathf::Deg2Rad;  // spread round the ring
    const float distance = 12 + 28 * static_cast<float>(i % 20) / 19;
    const Vec3 at = centre + Vec3(std::cos(angle), 0, std::sin(angle)) * distance;
    SceneObject* o = scene.Instantiate(CreatureTemplate(kinds[i % 4]), at, Quat::identity());
    chasers.push_back(o->GetComponent<ChaseMovement>());
  }
  for (int i = 0; i < 200; ++i) scene.Step(1.0f / 60);  // past the wake-up; the creatures start
  for (ChaseMovement* c : chasers) c->StartFollow();
  auto* input = scene.GetSystem<InputSystem>();
  float angle = 0;
  auto frame = [&] {
    angle += 0.6f * Mathf::Deg2Rad;  // a full circle in ten seconds
    input->Push(InputEvent::Joystick(Vec2(std::cos(angle), std::sin(angle)) * 0.6f));
    scene.Step(1.0f / 60);
  };
  for (int i = 0; i < 60; ++i) frame();
  AllocationCounter allocations;
  for (auto _ : state) frame();
  allocations.Report(state);
  int striking = 0;
  for (const ChaseMovement* c : chasers) striking += c->state() == ChaseState::Attack ? 1 : 0;
  state.counters["striking"] = striking;
}
BENCHMARK(BM_CreatureChase)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace regolith
