// Cost of the home's two hot operations on a full home: the 4 x 4 plot built and finished on
// all three levels. One build tap (picking through the camera plus the build with its door
// check, corners and stored layout) and one visibility update (ChangeLevel).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "analytics/analytics_clients.h"
#include "construction/home_constructor.h"
#include "construction/save_home.h"
#include "content/home_models.h"
#include "core/log/log.h"
#include "core/physics/physics_world.h"
#include "core/render/camera.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/storage/data_folder.h"

namespace regolith {
namespace {

class NullApp : public AppEventsClient {
 public:
  void Initialize() override {}
  bool IsInitialized() override { return true; }
  void LogAppEvent(const std::string&, std::optional<double>, const AnalyticsParams&) override {}
};
class NullTracker : public EventTrackerClient {
 public:
  const EventTrackerConfig& Config() override { return config_; }
  void Initialize(const std::string&) override {}
  void TrackEvent(const std::string&, const EventPairs*) override {}
  EventTrackerConfig config_;
};
class NullAttribution : public AttributionClient {
 public:
  void Initialize() override {}
  void SendEvent(const std::string&, const EventPairs*) override {}
};

struct HomeScene {
  HomeScene() {
    Log::SetStderrEnabled(false);
    folder = std::filesystem::temp_directory_path() / "regolith-bench-construction";
    std::filesystem::remove_all(folder);
    DataFolder::Set(folder);
    SaveHome::Forget();
    AnalyticsClients::Install(std::make_unique<NullApp>(), std::make_unique<NullTracker>(),
                              std::make_unique<NullAttribution>());
    Time::Reset();
    Screen::SetSize(1280, 720);
    scene.AddSystem<PhysicsWorld>();
    scene.AddSystem<RenderWorld>();
    scene.SetBuilder([](Scene& s) {
      HouseLayer();
      SceneObject* homeObject = s.CreateObject("Home");
      homeObject->SetPosition(Vec3(0, 0, -24));
      s.CreateObject("Centre", homeObject)->SetLocalPosition(Vec3(9, 0, 9));
      auto* home = homeObject->AddComponent<HomeConstructor>();
      home->tempFabs = HomeTemplateSets();
      home->loadSavedLayout = false;
      SceneObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->SetPosition(Vec3(15.75f, 18, -29.25f));
      cam->LookAt(Vec3(6.75f, 0, -17.25f));
      cam->AddComponent<Camera>();
    });
    scene.Load();
    scene.Step(1.0f / 60);
  }
  ~HomeScene() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  HomeConstructor& home() { return *HomeConstructor::instance; }

  // Builds every floor position of the level, then every wall around it.
  void BuildLevel(int level, bool skipLastTile = false) {
    home().currentLevel = level;
    std::vector<std::shared_ptr<TileObject>> tiles;
    for (auto& [key, tile] : home().fl[level]) tiles.push_back(tile);
    if (skipLastTile) tiles.pop_back();
    for (auto& t : tiles)
      if (t->state == 0) t->Build(3);
    if (skipLastTile) return;
    std::vector<std::shared_ptr<WallObject>> walls;
    for (auto& [key, wall] : home().wl[level]) walls.push_back(wall);
    home().wallType = WallType::Wall;
    for (auto& w : walls)
      if (w->state <= 0) w->Build(3);
  }
  void BuildWholeHome() {
    for (int level = 0; level < 3; ++level) BuildLevel(level);
    scene.Step(1.0f / 60);
  }

  std::filesystem::path folder;
  Scene scene;
};

void BM_ChangeLevelOnAFullHome(benchmark::State& state) {
  HomeScene h;
  h.BuildWholeHome();
  int level = 0;
  for (auto _ : state) {
    h.home().currentLevel = level;
    h.home().ChangeLevel();
    level = (level + 1) % 4;
  }
  int built = 0;
  for (int level = 0; level < 3; ++level)
    for (auto& [key, tile] : h.home().fl[level]) built += tile->state == 1;
  state.counters["builtTiles"] = built;
  state.counters["objects"] = static_cast<double>(h.scene.objectCount());
}
BENCHMARK(BM_ChangeLevelOnAFullHome)->Unit(benchmark::kMicrosecond);

void BM_BuildTapOnAFullHome(benchmark::State& state) {
  HomeScene h;
  h.BuildLevel(0);
  h.BuildLevel(1);
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh level 2 with one tile left to build by a tap on its marker.
    h.home().ResetBuilding();
    h.BuildLevel(0);
    h.BuildLevel(1);
    h.BuildLevel(2, true);
    h.home().ShowAvailableFloors();
    h.scene.Step(1.0f / 60);
    std::shared_ptr<TileObject> target;
    for (auto& [key, tile] : h.home().fl[2])
      if (tile->state == 0) target = tile;
    const Vec3 screen = Camera::main()->WorldToScreenPoint(target->obj->position() + Vec3(0, 0.1f, 0));
    state.ResumeTiming();
    h.home().GetCLickObject(screen);
    benchmark::DoNotOptimize(target->state);
  }
}
BENCHMARK(BM_BuildTapOnAFullHome)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace regolith
