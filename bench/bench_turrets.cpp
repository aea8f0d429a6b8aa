// Twenty defence turrets among two hundred creatures in a bare scene: one frame of the turrets'
// work while nobody is in range (a distance per creature and turret), while every turret has
// creatures in range and turns toward the nearest without reaching it, and while every turret is
// aimed and firing (a shot every third frame, each a hit on the creature's stats with its damage
// number; no effect or sound is set, so the shots' cost is the hit's). Reports the time of a
// frame and its allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/turret.h"
#include "player/creature_stats.h"
#include "support/counted_allocations.h"
#include "support/full_home.h"

namespace regolith {
namespace {

constexpr int kTurrets = 20;
constexpr int kCreatures = 200;

enum class Scenario { Idle, Turning, Firing };

// Turrets on a line 20 apart; the creatures in a ring of ten around each (within reach), or far
// off when idle. Turning turrets look away and turn too slowly to arrive.
void Populate(Scene& scene, Scenario scenario) {
  for (int t = 0; t < kTurrets; ++t) {
    SceneObject* root = scene.CreateObject("Turret");
    root->SetPosition(Vec3(20.0f * static_cast<float>(t), 0, 0));
    SceneObject* gun = scene.CreateObject("Gun", root);
    auto* turret = root->AddComponent<Turret>();
    turret->muzzle = gun;
    if (scenario == Scenario::Turning) {
      gun->SetRotation(Quat::Euler(0, 180, 0));
      turret->rotationSpeed = 0.001f;
    }
  }
  for (int c = 0; c < kCreatures; ++c) {
    const int around = c / (kCreatures / kTurrets);
    const float x = 20.0f * static_cast<float>(around) + static_cast<float>(c % 10) * 0.4f - 2;
    const float z = scenario == Scenario::Idle ? 500.0f : 3.0f + static_cast<float>(c % 3);
    SceneObject* o = scene.CreateObject("Creature");
    o->SetTag(kEnemyTag);
    o->SetPosition(Vec3(x, 0, z));
    auto* stats = o->AddComponent<EnemyStats>();
    stats->maxHealth = 1e9f;  // they never die: every frame stays the same kind of frame
  }
}

void RunTurrets(benchmark::State& state, Scenario scenario) {
  bench::QuietGame quiet("regolith-bench-turrets");
  Time::Reset();
  Scene scene;
  scene.MakeActive();
  Populate(scene, scenario);
  for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
  bench::AllocationCounter allocations;
  for (auto _ : state) scene.Step(1.0f / 60);
  allocations.Report(state);
}

void BM_TurretsIdle(benchmark::State& state) { RunTurrets(state, Scenario::Idle); }
void BM_TurretsTurning(benchmark::State& state) { RunTurrets(state, Scenario::Turning); }
void BM_TurretsFiring(benchmark::State& state) { RunTurrets(state, Scenario::Firing); }

BENCHMARK(BM_TurretsIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurretsTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurretsFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
