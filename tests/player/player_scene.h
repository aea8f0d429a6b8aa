// A bare scene for the player's behaviours: a player object with its stats and interactions, an
// inventory manager, and a few helpers to place things and read what analytics and the log got.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/recording_clients.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "player/player_control.h"

namespace regolith::player_test {

// Counts the calls of a callback list it was added to.
struct Counter : Behaviour {
  int n = 0;
  void Count() { ++n; }
};

class PlayerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    manager = scene->CreateObject("Inventory")->AddComponent<InvManager>();
    player = scene->CreateObject("Player");
    player->SetTag("Player");
    stats = player->AddComponent<PlayerStats>();
    interactions = player->AddComponent<PlayerInteractions>();
    movement = player->AddComponent<Movement>();
    control = player->AddComponent<PlayerControl>();
    scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    Step();
  }
  void TearDown() override { scene.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // A new object at `at` carrying behaviour T.
  template <class T>
  T* Place(const char* name, const Vec3& at) {
    SceneObject* o = scene->CreateObject(name);
    o->SetPosition(at);
    return o->AddComponent<T>();
  }
  // How many events called `name` the event tracker got.
  int Events(const std::string& name) const {
    int n = 0;
    for (const AnalyticsCall& c : analytics->calls)
      if (c.service == AnalyticsService::EventTracker && c.kind == AnalyticsCall::Kind::Event && c.event == name) ++n;
    return n;
  }
  // A new counter of `list`'s calls.
  Counter& Count(CallbackList& list) {
    auto* counter = scene->CreateObject("Counter")->AddComponent<Counter>();
    list.Add(counter, &Counter::Count);
    return *counter;
  }
  Invent& Inventory(int number) const { return *manager->GetInvent(number); }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  ScopedRecordingAnalytics analytics;
  std::unique_ptr<Scene> scene;
  InvManager* manager = nullptr;
  SceneObject* player = nullptr;
  PlayerStats* stats = nullptr;
  PlayerInteractions* interactions = nullptr;
  Movement* movement = nullptr;
  PlayerControl* control = nullptr;
};

// A stack of `count` units of a plain item.
inline ItemPtr MakeStack(const std::string& name, ItemType type, int count, int max = 10) {
  auto item = std::make_shared<Item>();
  item->name = name;
  item->type = type;
  item->countInSlot = count;
  item->maxCountInSlot = max;
  return item;
}

}  // namespace regolith::player_test
