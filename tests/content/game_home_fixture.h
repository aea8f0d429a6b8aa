// The real game scene, headless, for tests of the home as the player meets it: rooms are built
// through the home's own pieces, and the player is walked by its own movement, with the stick
// or the keys as the camera sees them, the way a player walks (they drive the animation's root
// motion, which moves the player's agent on the navigation mesh).
//
// World measures (the home's scale is 0.75): the home's cell (i, j) of level L is centred at
// (4.5 i, 3 L, -24 + 4.5 j), 4.5 wide; a wall stands on the edge between its outside cell and the
// built one, 0.3 thick and 3 high; a floor's top is 0.15 above its level.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_setup.h"
#include "construction/home_constructor.h"
#include "construction/save_home.h"
#include "content/astronaut.h"
#include "content/scenes.h"
#include "core/animation/anim_controller.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_hit.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/render/camera.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "creatures/bot_controller.h"
#include "creatures/spawners.h"
#include "player/creature_stats.h"
#include "player/movement.h"
#include "support/temp_data_folder.h"

namespace regolith {

inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace game_home {

constexpr float kCell = 4.5f;           // a cell's side
constexpr float kStorey = 3.0f;         // a level's height
constexpr float kWallHalf = 0.15f;      // half a wall's thickness
constexpr float kPlayerRadius = 0.35f;  // the player's capsule
const Vec3 kHomeOrigin(0, 0, -24);

// Centre of cell (x, y) of `level` at the level's base.
inline Vec3 CellCentre(float x, float y, int level = 0) {
  return kHomeOrigin + Vec3(kCell * x, kStorey * static_cast<float>(level), kCell * y);
}

// A wall key's wall: the middle of the wall at floor height, and the unit vector from the
// wall into the built cell.
struct WallPlace {
  Vec3 centre;
  Vec3 inward;
};
inline WallPlace PlaceOf(const Vec3& key, int level = 0) {
  const Vec3 inward = Quat::Euler(0, key.z, 0) * Vec3::right();
  return {CellCentre(key.x, key.y, level) + inward * (kCell / 2), inward};
}

// Kinds of particular walls of a room, by wall key.
using WallKinds = std::vector<std::pair<Vec3, WallType>>;

// The eight ways the walking keys combine.
inline const std::vector<std::vector<KeyCode>>& KeyCombos() {
  static const std::vector<std::vector<KeyCode>> combos = {{KeyCode::W},
                                                           {KeyCode::A},
                                                           {KeyCode::S},
                                                           {KeyCode::D},
                                                           {KeyCode::W, KeyCode::A},
                                                           {KeyCode::W, KeyCode::D},
                                                           {KeyCode::S, KeyCode::A},
                                                           {KeyCode::S, KeyCode::D}};
  return combos;
}

class GameHomeTest : public TempDataFolder {
 protected:
  // The window (or virtual screen) the scene is loaded for; tests of the layout choose others.
  virtual Vec2 ScreenSize() const { return Vec2(1280, 720); }
  // Whether the home's first finished room sends the creature waves, as in play. Off for tests of
  // other things: a wave reaching the home would hold its doors open and hit the player.
  virtual bool Waves() const { return false; }

  void SetUp() override {
    TempDataFolder::SetUp();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    SaveHome::Forget();
    Screen::SetSize(static_cast<int>(ScreenSize().x), static_cast<int>(ScreenSize().y));
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder(BuildGameScene);
    scene->Load();
    if (!Waves())
      for (HomeWaves* waves : scene->FindObjectsOfType<HomeWaves>()) waves->SetEnabled(false);
    Step(2);
    player = scene->FindWithTag("Player");
    movement = player->GetComponent<Movement>();
    // The astronaut wakes up before it walks; tests start with it on its feet.
    player->GetComponent<AnimController>()->Play(astronaut_anim::kLocomotionStateId);
    Step();
  }
  void TearDown() override {
    scene.reset();
    SaveHome::Forget();
    log.reset();
    Screen::SetSize(1280, 720);
    TempDataFolder::TearDown();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Leaves the player alone: the sleeping creatures go far away and the scout bots stop (their
  // loot containers drive about within use range).
  void ClearTheStage() {
    for (SceneObject* o : scene->FindGameObjectsWithTag(kEnemyTag)) o->SetPosition(o->position() + Vec3(500, 0, 500));
    for (BotController* bot : scene->FindObjectsOfType<BotController>()) bot->gameObject().SetActive(false);
  }
  // Steps until `done` holds, for at most `seconds`; whether it holds.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Presses the use key, as a player would.
  void PressUse() {
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::KeyDown(KeyCode::P));
    Step();
    input->Push(InputEvent::KeyUp(KeyCode::P));
    Step();
  }
  // The behaviour of type T whose object is called `name`.
  template <class T>
  T* Thing(const std::string& name) const {
    for (T* thing : scene->FindObjectsOfType<T>())
      if (thing->gameObject().name == name) return thing;
    return nullptr;
  }
  HomeConstructor& home() { return *HomeConstructor::instance; }

  // Builds floors at `cells` on `level`, then every wall position of their building, as plain
  // walls unless `kinds` names another kind for the key; doors come last.
  void BuildRoom(int level, const std::vector<Vec2>& cells, const WallKinds& kinds = {}) {
    home().currentLevel = level;
    for (const Vec2& c : cells) home().fl[level].Get(c)->Build(3);
    auto kindOf = [&kinds](const Vec3& key) {
      for (const auto& [k, kind] : kinds)
        if (ExactEqual(k, key)) return kind;
      return WallType::Wall;
    };
    std::vector<Ref<WallObject>> walls, doors;
    for (auto& [key, wall] : home().wl[level]) (kindOf(key) == WallType::Door ? doors : walls).push_back(wall.get());
    walls.insert(walls.end(), doors.begin(), doors.end());
    for (auto& w : walls) {
      if (!w || w->state > 0) continue;
      home().wallType = kindOf(w->key);
      w->Build(3);
    }
    home().wallType = WallType::Wall;
  }
  // Builds the stair (or the stair along a wall) at `key` of `level`.
  void BuildStair(int level, const Vec3& key) {
    home().currentLevel = level;
    home().tileType = TileType::Stair;
    auto stair = home().st[level].Get(key);
    ASSERT_TRUE(stair) << "no stair position " << ToString(key);
    stair->Build(3);
    home().tileType = TileType::Floor;
  }
  // Closes construction: every level shown whole, as after the panel's close button.
  void ShowWholeHouse() {
    home().FinishConstruct();
    Step(2);
  }

  // Lets the navigation mesh take in everything built so far (its tiles are rebuilt off the
  // frame and swap in at a later navigation step).
  void SettleNavigation() {
    auto* nav = scene->GetSystem<NavMeshSystem>();
    do {
      nav->WaitForRebuilds();
      Step();
    } while (nav->rebuildPending());
  }
  // Whether the navigation mesh, with everything built taken in, has ground within `within`
  // of `point`. The player walks only where the mesh has ground: tests that climb stairs or
  // walk upper floors first make sure it is there, so that a missing piece of ground fails
  // with its place named rather than as a walk that went wrong.
  bool MeshHasGroundNear(const Vec3& point, float within = 0.6f) {
    SettleNavigation();
    NavMeshHit hit;
    return scene->GetSystem<NavMeshSystem>()->SamplePosition(point, hit, within);
  }
  // Puts the player at `at` (the agent takes it onto the mesh) and lets it settle there, and
  // the camera catch up, once the mesh has taken in everything built.
  void Place(const Vec3& at, float settle = 0.1f) {
    SettleNavigation();
    player->SetPosition(at);
    // A jump, not a walk: the agent would follow a short move over the mesh, stopped by walls.
    player->GetComponent<NavAgent>()->Warp(at);
    Seconds(settle);
  }
  // Walks the player by the stick toward `velocity` (world units per second) as far as it
  // would go in `seconds`: at the full stick's run, until it has gone that far along the way or
  // had a second more than the run needs (something stopped it). A zero velocity stands.
  // `eachFrame` runs after every frame of the walk (a test that checks where the player may never
  // be on the way).
  void Walk(const Vec3& velocity, float seconds, const std::function<void()>& eachFrame = {}) {
    const Vec3 way(velocity.x, 0, velocity.z);
    const float distance = way.magnitude() * seconds;
    if (distance < 1e-4f) {
      Seconds(seconds);
      return;
    }
    const SceneObject& cam = Camera::main()->transform();
    const Vec3 forward = Vec3(cam.forward().x, 0, cam.forward().z).normalized();
    const Vec3 right = Vec3(cam.right().x, 0, cam.right().z).normalized();
    const Vec3 dir = way.normalized();
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::Joystick(Vec2(Vec3::Dot(dir, right), Vec3::Dot(dir, forward))));
    const Vec3 from = player->position();
    const int most = static_cast<int>((distance / astronaut_anim::kRunSpeed + 1) * 60);
    for (int i = 0; i < most && Vec3::Dot(player->position() - from, dir) < distance; ++i) {
      Step();
      if (eachFrame) eachFrame();
    }
    input->Push(InputEvent::Joystick(Vec2()));
    Step(2);
  }
  // The way the player walks on the ground for `keys`, seen from the camera as it is now.
  Vec3 KeyDirection(const std::vector<KeyCode>& keys) const {
    Vec2 input;
    for (KeyCode k : keys) {
      if (k == KeyCode::W) input.y += 1;
      if (k == KeyCode::S) input.y -= 1;
      if (k == KeyCode::D) input.x += 1;
      if (k == KeyCode::A) input.x -= 1;
    }
    const SceneObject& cam = Camera::main()->transform();
    const Vec3 forward = Vec3(cam.forward().x, 0, cam.forward().z).normalized();
    const Vec3 way = forward * input.y + cam.right() * input.x;
    return Vec3(way.x, 0, way.z).normalized();
  }
  // The key combinations that walk toward `direction`, best first: those within `degrees` of it.
  std::vector<std::vector<KeyCode>> KeysToward(const Vec3& direction, float degrees) const {
    std::vector<std::pair<float, std::vector<KeyCode>>> scored;
    for (const auto& keys : KeyCombos()) {
      const float along = Vec3::Dot(KeyDirection(keys), direction.normalized());
      if (along >= std::cos(degrees * Mathf::Deg2Rad)) scored.push_back({-along, keys});
    }
    std::sort(scored.begin(), scored.end());
    std::vector<std::vector<KeyCode>> out;
    for (auto& [score, keys] : scored) out.push_back(keys);
    return out;
  }
  // Holds `keys` for `seconds`: the player's movement walks relative to the camera.
  void HoldKeys(const std::vector<KeyCode>& keys, float seconds) {
    auto* input = scene->GetSystem<InputSystem>();
    for (KeyCode k : keys) input->Push(InputEvent::KeyDown(k));
    Seconds(seconds);
    for (KeyCode k : keys) input->Push(InputEvent::KeyUp(k));
    Step(2);
  }

  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<Scene> scene;
  SceneObject* player = nullptr;
  Movement* movement = nullptr;
};

// A window size a layout is checked at, and a fixture loading the scene for it (a test of
// cases in a table of sizes).
struct WindowSize {
  const char* name;
  int width;
  int height;
  friend void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.name; }
};
template <class Fixture>
class AtWindowSize : public Fixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  Vec2 ScreenSize() const override {
    const WindowSize& size = this->GetParam();
    return Vec2(static_cast<float>(size.width), static_cast<float>(size.height));
  }
};

}  // namespace game_home
}  // namespace regolith
