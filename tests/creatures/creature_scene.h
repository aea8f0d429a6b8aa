// A small headless scene for the creatures' chase: flat navigation ground, a player (stats, a
// capsule, the manager that finds it; moved by hand), and creatures made from the game's own
// templates, so their models, animation and strike events are the real ones.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "analytics/recording_clients.h"
#include "app/engine_setup.h"
#include "content/creature_models.h"
#include "core/animation/anim_controller.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/physics/character_controller.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/creature_anim.h"
#include "creatures/enemy_movement.h"
#include "player/character_stats.h"
#include "player/interactable.h"

namespace regolith::creatures_test {

constexpr float kDt = 1.0f / 60;

class CreatureScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder([this](Scene& s) {
      SceneObject* ground = s.CreateObject("Ground");
      ground->SetPosition(Vec3(0, -0.5f, 0));
      ground->AddComponent<NavMeshGround>()->size = Vec3(60, 1, 60);
      player = s.CreateObject("Player");
      player->SetTag("Player");
      capsule = player->AddComponent<CharacterController>();
      capsule->SetRadius(0.35f);
      capsule->SetHeight(1.8f);
      capsule->SetCenter(Vec3(0, 0.9f, 0));
      stats = player->AddComponent<PlayerStats>();
      player->AddComponent<PlayerInteractions>();
      // Hits are counted by what health lost: no regeneration meanwhile.
      s.CreateObject("PlayerManager")->AddComponent<PlayerManager>()->hpRegeneration = 0;
    });
    scene->Load();
    Step();
  }
  void TearDown() override { scene.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(kDt);
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Steps until `done` holds (checked after every frame) or `seconds` passed; true if it held.
  bool StepUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  // A creature of `kind` at `at`, facing `yaw` degrees; `configure` sets its chase's settings
  // before its first frame.
  template <class Chase = EnemyMovement>
  Chase* Spawn(std::string_view kind, const Vec3& at, float yaw = 0,
               const std::function<void(std::type_identity_t<Chase>&)>& configure = {}) {
    SceneObject* o = scene->Instantiate(CreatureTemplate(kind), at, Quat::Euler(0, yaw, 0));
    auto* chase = o->GetComponent<Chase>();
    if (configure) configure(*chase);
    Step();
    return chase;
  }
  void PlacePlayer(const Vec3& at) { player->SetPosition(at); }
  float Distance(const ChaseMovement& c) const { return Vec3::Distance(c.transform().position(), player->position()); }
  float Health() const { return stats->currentHealth; }
  static AnimController& Anim(const ChaseMovement& c) { return *c.GetComponent<AnimController>(); }
  static EnemyStats& Stats(const ChaseMovement& c) { return *c.GetComponent<EnemyStats>(); }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  ScopedRecordingAnalytics analytics;
  std::unique_ptr<Scene> scene;
  SceneObject* player = nullptr;
  CharacterController* capsule = nullptr;
  PlayerStats* stats = nullptr;
};

}  // namespace regolith::creatures_test
