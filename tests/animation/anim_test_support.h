#pragma once
// Shared pieces of the animation tests: a scene with the animation system, an object that
// records the clip events it receives, and small clip builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/anim_controller.h"
#include "core/animation/animation_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {

// Records the hooks "A", "B" and "C" (with the value of the last one received).
class EventLog : public Behaviour {
 public:
  std::vector<std::string> fired;
  MessageValue lastValue;

  void Awake() override {
    onMessage("A", &EventLog::A);
    onMessage("B", &EventLog::B);
    onMessage("C", &EventLog::C);
  }
  int Count(const std::string& hook) const {
    int n = 0;
    for (const auto& f : fired) n += f == hook;
    return n;
  }

 private:
  void A(MessageValue v) { Got("A", v); }
  void B(MessageValue v) { Got("B", v); }
  void C(MessageValue v) { Got("C", v); }
  void Got(const char* hook, const MessageValue& v) {
    fired.push_back(hook);
    lastValue = v;
  }
};

// Records state enter / exit notices as "enter Name" / "exit Name".
class StateLog : public AnimStateHook {
 public:
  std::vector<std::string> seen;
  void OnStateEnter(AnimController&, const AnimStateInfo& s, int) override {
    seen.push_back("enter " + std::string(s.name));
  }
  void OnStateExit(AnimController&, const AnimStateInfo& s, int) override {
    seen.push_back("exit " + std::string(s.name));
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : seen) n += e == entry;
    return n;
  }
};

inline AnimClip Clip(std::string name, float length, bool loop, std::vector<AnimEvent> events = {}) {
  AnimClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene.AddSystem<AnimationSystem>();
    scene.Load();
  }

  AnimController* Animated(const std::shared_ptr<const AnimControllerDef>& def, const std::string& name = "hero") {
    object = scene.CreateObject(name);
    log = object->AddComponent<EventLog>();
    return object->AddComponent<AnimController>(def);
  }

  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }

  Scene scene;
  SceneObject* object = nullptr;
  EventLog* log = nullptr;
};

}  // namespace regolith
