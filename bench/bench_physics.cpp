// Physics costs: ray casts into a populated world, whole frames with some colliders moving, and
// character capsules walking among the boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/math/rng.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/physics/physics.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

constexpr int kColliders = 1000;
constexpr float kArea = 200;

// 1000 boxes of 1 to 4 units, some turned, spread over a 200 x 200 area around the origin.
std::vector<BoxCollider*> Populate(Scene& scene, Rng& rng) {
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < kColliders; ++i) {
    SceneObject* o = scene.CreateObject("box");
    o->SetPositionAndRotation(
        {rng.Range(-kArea / 2, kArea / 2), rng.Range(0.0f, 3.0f), rng.Range(-kArea / 2, kArea / 2)},
        Quat::Euler(0, rng.Range(0.0f, 90.0f), 0));
    o->layer = i % 4;
    boxes.push_back(
        o->AddComponent<BoxCollider>(Vec3(rng.Range(1.0f, 4.0f), rng.Range(1.0f, 4.0f), rng.Range(1.0f, 4.0f))));
  }
  return boxes;
}

void BM_RaycastsAgainst1000Boxes(benchmark::State& state) {
  constexpr int kRays = 10000;
  Time::Reset();
  Scene scene;
  scene.AddSystem<PhysicsWorld>();
  scene.Load();
  Rng rng(7);
  Populate(scene, rng);
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);  // a settled world, as after two seconds of play
  // Half walk-level rays in any horizontal direction, half picking rays from a camera height.
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    const Vec3 at(rng.Range(-kArea / 2, kArea / 2), 1.5f, rng.Range(-kArea / 2, kArea / 2));
    if (i % 2 == 0)
      rays.emplace_back(at, Vec3(rng.Range(-1.0f, 1.0f), 0, rng.Range(-1.0f, 1.0f)));
    else
      rays.emplace_back(at + Vec3(0, 40, -20), Vec3(0, -40, 20));
  }
  const LayerMask mask = LayerMask::Of(0) | LayerMask::Of(1) | LayerMask::Of(2);
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(ray, hit, 60, mask);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["per_ray"] =
      benchmark::Counter(double(kRays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastsAgainst1000Boxes)->Unit(benchmark::kMillisecond);

// A frame of a scene with 1000 colliders, 50 of which move: kinematic crates wandering through the
// rest, 50 of which are trigger volumes.
void BM_FrameWith50Of1000Moving(benchmark::State& state) {
  constexpr int kMoving = 50;
  Time::Reset();
  Scene scene;
  scene.AddSystem<PhysicsWorld>();
  scene.Load();
  Rng rng(11);
  std::vector<BoxCollider*> boxes = Populate(scene, rng);
  for (int i = kMoving; i < 2 * kMoving; ++i) boxes[i]->SetIsTrigger(true);
  std::vector<SceneObject*> movers;
  for (int i = 0; i < kMoving; ++i) {
    SceneObject& o = boxes[i]->gameObject();
    o.AddComponent<Rigidbody>()->isKinematic = true;
    movers.push_back(&o);
  }
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    const float dx = (frame++ / 120) % 2 == 0 ? 0.1f : -0.1f;  // back and forth, 12 units each way
    for (SceneObject* o : movers) o->Translate({dx, 0, dx}, true);
    scene.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith50Of1000Moving)->Unit(benchmark::kMicrosecond);

// One move each of 100 character capsules walking with gravity on a ground among the 1000 boxes
// (low ones are steps, the rest walls to slide along), each on its own circle.
void BM_MoveOf100Characters(benchmark::State& state) {
  constexpr int kCharacters = 100;
  constexpr float kDt = 1.0f / 60;
  Time::Reset();
  Scene scene;
  scene.AddSystem<PhysicsWorld>();
  scene.Load();
  Rng rng(13);
  Populate(scene, rng);
  scene.CreateObject("ground")->AddComponent<BoxCollider>(Vec3(kArea, 1, kArea))->SetCenter({0, -0.5f, 0});
  std::vector<CharacterController*> walkers;
  for (int i = 0; i < kCharacters; ++i) {
    SceneObject* o = scene.CreateObject("walker");
    o->SetPosition({rng.Range(-kArea / 2, kArea / 2), 6, rng.Range(-kArea / 2, kArea / 2)});
    walkers.push_back(o->AddComponent<CharacterController>());
  }
  for (int i = 0; i < 60; ++i) scene.Step(kDt);
  int frame = 0;
  for (auto _ : state) {
    Time::Advance(kDt);
    const float turn = static_cast<float>(++frame) * 0.02f;
    for (int i = 0; i < kCharacters; ++i) {
      const float a = turn + static_cast<float>(i);
      const float fall = walkers[i]->isGrounded() ? 1.0f : 10.0f;
      walkers[i]->Move(Vec3(std::cos(a), -fall, std::sin(a)) * (4.5f * kDt));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_MoveOf100Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
