// Navigation on a 200 x 200 m field with 200 scattered box obstacles, baked once: one frame
// with 100 walking agents, one path planned across the whole field, one frame in which an
// obstacle moves and one in which a floor a storey up comes or goes (their tiles are rebuilt off
// the frame; in the frames they swap in, crossing agents re-plan).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/math/quat.h"
#include "core/math/rng.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

constexpr float kHalf = 100.0f;
constexpr float kDt = 1.0f / 60;

struct Field {
  Scene scene;
  std::vector<NavAgent*> agents;
  NavAgent* planner = nullptr;
  SceneObject* mover = nullptr;
  NavMeshGround* floor = nullptr;  // a storey up, not in the bake
  Rng rng{1234};

  Field() {
    Time::Reset();
    scene.AddSystem<NavMeshSystem>();
    scene.SetBuilder([this](Scene& s) {
      SceneObject* ground = s.CreateObject("ground");
      ground->SetPosition({0, -0.5f, 0});
      ground->AddComponent<NavMeshGround>()->size = {2 * kHalf, 1, 2 * kHalf};
      for (int i = 0; i < 200; ++i) {
        SceneObject* o = s.CreateObject("obstacle");
        const Vec3 size(rng.Range(1.0f, 4.0f), 2.0f, rng.Range(1.0f, 4.0f));
        const Vec3 at = Point();
        o->SetPositionAndRotation({at.x, 1, at.z}, Quat::Euler(0, rng.Range(0.0f, 180.0f), 0));
        o->AddComponent<NavMeshObstacle>()->size = size;
        if (i == 0) mover = o;
      }
      for (int i = 0; i < 100; ++i) {
        SceneObject* o = s.CreateObject("agent");
        o->SetPosition(Point());
        agents.push_back(o->AddComponent<NavAgent>());
      }
      SceneObject* p = s.CreateObject("planner");
      p->SetPosition({-kHalf + 3, 0, -kHalf + 3});
      planner = p->AddComponent<NavAgent>();
    });
    scene.Load();  // bakes
    SceneObject* slab = scene.CreateObject("upper floor");
    slab->SetPosition({0, 2.9f, 0});
    floor = slab->AddComponent<NavMeshGround>();
    floor->size = {4.5f, 0.2f, 4.5f};
    floor->SetEnabled(false);
    for (NavAgent* a : agents) a->SetDestination(Point());
  }

  Vec3 Point() { return {rng.Range(-kHalf + 2, kHalf - 2), 0, rng.Range(-kHalf + 2, kHalf - 2)}; }

  // Agents that arrived set out again, so every frame has 100 walkers.
  void KeepWalking() {
    for (NavAgent* a : agents)
      if (a->remainingDistance() <= 0.5f) a->SetDestination(Point());
  }
};

Field& SharedField() {
  static Field field;
  return field;
}

void BM_HundredAgentsOneFrame(benchmark::State& state) {
  Field& f = SharedField();
  for (auto _ : state) {
    f.scene.Step(kDt);
    f.KeepWalking();
  }
  state.counters["agents"] = static_cast<double>(f.agents.size());
}
BENCHMARK(BM_HundredAgentsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_SetDestinationAcrossTheMap(benchmark::State& state) {
  Field& f = SharedField();
  const Vec3 farCorner(kHalf - 3, 0, kHalf - 3);
  for (auto _ : state) {
    f.planner->ResetPath();  // a fresh plan every time, not a reused corridor
    benchmark::DoNotOptimize(f.planner->SetDestination(farCorner));
  }
  state.counters["metres"] = f.planner->remainingDistance();
}
BENCHMARK(BM_SetDestinationAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAMovingObstacle(benchmark::State& state) {
  Field& f = SharedField();
  const Vec3 home = f.mover->position();
  bool away = false;
  for (auto _ : state) {
    away = !away;
    f.mover->SetPosition(home + Vec3(away ? 0.5f : 0.0f, 0, 0));
    f.scene.Step(kDt);
    f.KeepWalking();
  }
}
BENCHMARK(BM_FrameWithAMovingObstacle)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAFloorComingAndGoing(benchmark::State& state) {
  Field& f = SharedField();
  for (auto _ : state) {
    f.floor->SetEnabled(!f.floor->enabled());
    f.scene.Step(kDt);
    f.KeepWalking();
  }
}
BENCHMARK(BM_FrameWithAFloorComingAndGoing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
