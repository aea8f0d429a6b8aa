// Systems: each runs in the phase it declares, in the frame's order whatever the order they were
// added in, and is found by the type it was added as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Has systems and a behaviour write their names into one shared list, then compares that list with
// the order expected of a frame. Systems are registered before the scene is loaded, and every step
// appends to the list, so it is cleared between frames that are checked apart. A second test
// counts steps instead, to show that lookup by type and being run are separate matters.
std::vector<std::string> g_steps;

// Taking the phase as a template parameter makes each probe a type of its own, with the phase
// fixed at compile time.
template <FramePhase P>
class Probe : public System {
 public:
  static constexpr FramePhase kPhase = P;
  explicit Probe(std::string name) : name_(std::move(name)) {}
  void Step(Scene&) override { g_steps.push_back(name_); }

 private:
  std::string name_;
};

class Hooks : public Behaviour {
 public:
  void Start() override {
    g_steps.push_back("Start");
    // The first step runs inside StartRoutine, so "routine" directly follows "Start" in the first
    // frame. It never ends, and from the second frame on it resumes after Update.
    StartRoutine([] {
      g_steps.push_back("routine");
      return Wait::NextFrame();
    });
  }
  void Update() override { g_steps.push_back("Update"); }
  void LateUpdate() override { g_steps.push_back("LateUpdate"); }
};

TEST(Systems, RunInTheirPhaseInTheFramesOrder) {
  Time::Reset();
  g_steps.clear();
  Scene scene;
  // Added out of order on purpose: the phase decides, not the order of adding.
  scene.AddSystem<Probe<FramePhase::Render>>("Render");
  scene.AddSystem<Probe<FramePhase::InterfaceEvents>>("InterfaceEvents");
  scene.AddSystem<Probe<FramePhase::Navigation>>("Navigation");
  scene.AddSystem<Probe<FramePhase::Physics>>("Physics");
  scene.AddSystem<Probe<FramePhase::Input>>("Input");
  scene.AddSystem<Probe<FramePhase::Animation>>("Animation");
  scene.AddSystem<Probe<FramePhase::InputScript>>("InputScript");
  scene.AddSystem<Probe<FramePhase::Tween>>("Tween");
  scene.SetBuilder([](Scene& s) { s.CreateObject("hooks")->AddComponent<Hooks>(); });
  scene.Load();
  scene.Step(1.0f / 60);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"InputScript", "Input", "InterfaceEvents", "Physics", "Start", "routine",
                                               "Update", "Tween", "Animation", "Navigation", "LateUpdate", "Render"}));
  // Without this the second comparison would also contain the first frame. What differs now is
  // that Start is gone and the routine comes after Update.
  g_steps.clear();
  scene.Step(1.0f / 60);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"InputScript", "Input", "InterfaceEvents", "Physics", "Update",
                                               "routine", "Tween", "Animation", "Navigation", "LateUpdate", "Render"}));
}

class Base : public System {
 public:
  static constexpr FramePhase kPhase = FramePhase::Physics;
  void Step(Scene&) override { ++steps; }
  int steps = 0;
};
// Adds nothing of its own: phase, step and counter are inherited, so only the type sets it apart
// in a lookup.
class Derived : public Base {};

TEST(Systems, AreFoundByTheTypeTheyWereAddedAs) {
  Scene scene;
  EXPECT_EQ(scene.GetSystem<Base>(), nullptr);
  Base& first = scene.AddSystem<Base>();
  Base& second = scene.AddSystem<Base>();
  EXPECT_EQ(scene.GetSystem<Base>(), &first) << "the first of a type stays the one found";
  // Two systems of the base type are present by now, and neither answers for the derived type.
  EXPECT_EQ(scene.GetSystem<Derived>(), nullptr);
  Derived& derived = scene.AddSystem<Derived>();
  EXPECT_EQ(scene.GetSystem<Derived>(), &derived);
  EXPECT_EQ(scene.GetSystem<Base>(), &first);

  scene.Load();
  scene.Step(1.0f / 60);
  // Each instance has its own counter, so a 1 in all three means that each ran exactly once in the
  // frame.
  EXPECT_EQ(first.steps, 1);
  EXPECT_EQ(second.steps, 1) << "every system added runs, found or not";
  EXPECT_EQ(derived.steps, 1);
}

}  // namespace
}  // namespace regolith
