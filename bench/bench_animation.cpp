// One Animation-phase frame of a crowd: 1000 part-based characters sharing one controller
// definition (a locomotion blend tree with root motion, attack and hit states, footstep and
// strike events, six posed parts each), every one at its own walking speed, a tenth of them
// attacking every half second. Beside it, what game code pays to set a parameter on each of
// them: by name, by id, and by a name the definition does not have (warned about once).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/animation/anim_controller.h"
#include "core/animation/animation_system.h"
#include "core/log/log.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Builds a clip whose six tracks each have keys only at time 0 and at half the length, so Walk
// (length 1, swing 30) has keys at 0 and 0.5, and its Body turns to 3 there. Arms and legs take
// opposite signs left and right, so they swing against each other. Track names are paths below the
// animated object and must match the children the frame benchmark creates.
AnimClip Posed(std::string name, float length, bool loop, float swing) {
  AnimClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  const float h = length / 2;
  c.tracks = {
      {"Body", {{0, {0, 0, 0}}, {h, {0, swing * 0.1f, 0}}}},
      {"Body/Head", {{0, {0, 0, 0}}, {h, {swing * 0.2f, 0, 0}}}},
      {"Body/ArmL", {{0, {-swing, 0, 0}}, {h, {swing, 0, 0}}}},
      {"Body/ArmR", {{0, {swing, 0, 0}}, {h, {-swing, 0, 0}}}},
      {"LegL", {{0, {swing, 0, 0}}, {h, {-swing, 0, 0}}}, {{0, {-0.2f, 0.5f, 0}}, {h, {-0.2f, 0.55f, 0}}}},
      {"LegR", {{0, {-swing, 0, 0}}, {h, {swing, 0, 0}}}, {{0, {0.2f, 0.55f, 0}}, {h, {0.2f, 0.5f, 0}}}},
  };
  return c;
}

// Both benchmarks share this definition. States and the blend tree refer to clips by the name
// given to Posed, and transitions refer to states and parameters by name, so a rename has to be
// made in every place.
std::shared_ptr<const AnimControllerDef> CrowdDef() {
  AnimClip idle = Posed("Idle", 2, true, 3);
  AnimClip walk = Posed("Walk", 1, true, 30);
  // Event times are seconds within the clip and have to stay below its length. The steps fall at a
  // quarter and three quarters of the cycle: 0.25 and 0.75 here, 0.15 and 0.45 in the 0.6 long
  // Run.
  walk.events = {{0.25f, "_AudioStep"}, {0.75f, "_AudioStep"}};
  walk.rootMotion = ScaledRootMotion({0, 0, 1.5f}, 0, "InputMagnitude");
  AnimClip run = Posed("Run", 0.6f, true, 50);
  run.events = {{0.15f, "_AudioStep"}, {0.45f, "_AudioStep"}};
  run.rootMotion = ScaledRootMotion({0, 0, 2.5f}, 0, "InputMagnitude");
  AnimClip attack = Posed("Attack", 0.8f, false, 70);
  attack.events = {{0.1f, "_AnimAttackStart"}, {0.4f, "_AnimHit"}, {0.7f, "_AnimAttackFinish"}};
  AnimClip hit = Posed("Hit", 0.4f, false, 20);

  return AnimControllerDef::Finalize(
      {
          .name = "crowd",
          .parameters = {{"InputMagnitude", AnimParamType::Float},
                         {"Shoot", AnimParamType::Trigger},
                         {"Hit", AnimParamType::Trigger},
                         {"InCombat", AnimParamType::Bool}},
          .clips = {idle, walk, run, attack, hit},
          .layers =
              {
                  {
                      .name = "Locomotion",
                      .defaultState = "Move",
                      .states = {{.name = "Move",
                                  .motion = AnimBlendTree{.parameter = "InputMagnitude",
                                                          .children = {{"Idle", 0}, {"Walk", 0.5f}, {"Run", 1}}}},
                                 {.name = "Attack", .path = "Combat", .motion = "Attack"},
                                 {.name = "Hit", .path = "Combat", .motion = "Hit"}},
                      .transitions =
                          {
                              {.from = kAnyState,
                               .to = "Hit",
                               .conditions = {AnimCondition::Trigger("Hit")},
                               .duration = 0.05f},
                              {.from = "Move",
                               .to = "Attack",
                               .conditions = {AnimCondition::Trigger("Shoot")},
                               .duration = 0.1f},
                              {.from = "Attack", .to = "Move", .hasExitTime = true, .exitTime = 0.9f, .duration = 0.2f},
                              {.from = "Hit", .to = "Move", .hasExitTime = true, .exitTime = 1, .duration = 0.15f},
                          },
                  }},
      });
}

// Gives the footstep and hit events a handler on the character itself; the attack's start and
// finish events have none here.
class Listener : public Behaviour {
 public:
  int heard = 0;
  void Awake() override {
    onMessage("_AudioStep", &Listener::Heard);
    onMessage("_AnimHit", &Listener::Heard);
  }
  void Heard() { ++heard; }
};

// All objects are created before the timed loop, so an iteration holds only the triggers, the
// clock and the animation step.
void BM_AnimationFrame_1000Characters(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  AnimationSystem& system = scene.AddSystem<AnimationSystem>();
  scene.Load();
  const auto def = CrowdDef();
  constexpr int kCount = 1000;
  std::vector<AnimController*> controllers;
  for (int i = 0; i < kCount; ++i) {
    SceneObject* o = scene.CreateObject("walker");
    // Rows of 40: character 41 stands at x 1, z 1, and the last one, 999, at x 39, z 24.
    o->SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    SceneObject* body = scene.CreateObject("Body", o);
    for (const char* part : {"Head", "ArmL", "ArmR"}) scene.CreateObject(part, body);
    scene.CreateObject("LegL", o);
    scene.CreateObject("LegR", o);
    o->AddComponent<Listener>();
    auto* a = o->AddComponent<AnimController>(def);
    // Eleven speeds from 0 to 1 in steps of 0.1. Character 3 gets 0.3, between the Idle (0) and
    // Walk (0.5) thresholds, while character 5 sits exactly on Walk.
    a->SetFloat("InputMagnitude", static_cast<float>(i % 11) / 10);
    controllers.push_back(a);
  }

  const int shoot = AnimController::StringToHash("Shoot");
  int frame = 0;
  for (auto _ : state) {
    // The counter rises before the test, so the first triggers come on the 30th frame and not at
    // once.
    if (++frame % 30 == 0)
      for (int i = frame % 10; i < kCount; i += 10) controllers[i]->SetTrigger(shoot);
    // Only the animation system is stepped, not the whole scene, so the clock is moved by hand
    // first.
    Time::Advance(1.0f / 60);
    system.Step(scene);
  }
  state.counters["controllers"] = static_cast<double>(system.controllerCount());
}
BENCHMARK(BM_AnimationFrame_1000Characters)->Unit(benchmark::kMicrosecond);

enum class ParamAccess { ByName, ById, UnknownName };

// The scene is never stepped here, so the time is that of the SetFloat calls alone. The access
// kind is fixed for a run, and its switch costs all three variants alike.
void BM_SetParameterOn1000Controllers(benchmark::State& state, ParamAccess access) {
  Time::Reset();
  Scene scene;
  scene.AddSystem<AnimationSystem>();
  scene.Load();
  const auto def = CrowdDef();
  std::vector<AnimController*> controllers;
  for (int i = 0; i < 1000; ++i) controllers.push_back(scene.CreateObject("walker")->AddComponent<AnimController>(def));
  Log::SetStderrEnabled(false);  // the unknown name is warned about once
  const int id = AnimController::StringToHash("InputMagnitude");
  float value = 0;
  for (auto _ : state) {
    // A ramp of 0.01 per pass that drops back to 0 once it has reached 1, so successive passes set
    // different values. The test precedes the addition, so the value can end slightly above 1.
    value = value < 1 ? value + 0.01f : 0.0f;
    for (AnimController* a : controllers) {
      switch (access) {
        case ParamAccess::ByName: a->SetFloat("InputMagnitude", value, 0.08f, 1.0f / 60); break;
        case ParamAccess::ById: a->SetFloat(id, value, 0.08f, 1.0f / 60); break;
        // The missing last letter is intended: the name must stay absent from CrowdDef's
        // parameters.
        case ParamAccess::UnknownName: a->SetFloat("InputMagnitud", value, 0.08f, 1.0f / 60); break;
      }
    }
  }
  // The setting belongs to the whole process, so it is put back for the benchmarks that follow.
  Log::SetStderrEnabled(true);
  benchmark::DoNotOptimize(controllers[0]->GetFloat(id));
}
// One iteration makes 1000 calls, so the microseconds reported read directly as nanoseconds per
// call: 25 us means 25 ns each.
BENCHMARK_CAPTURE(BM_SetParameterOn1000Controllers, ByName, ParamAccess::ByName)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetParameterOn1000Controllers, ById, ParamAccess::ById)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetParameterOn1000Controllers, UnknownName, ParamAccess::UnknownName)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
