// Cost of the home's hot operations on a full home: the 4 x 4 plot built and finished on all
// three levels. One build tap (picking through the camera plus the build with its door check,
// corners and the entry in the stored layout), the end-of-frame write of the layout that tap
// changed, one visibility update (ChangeLevel), and restoring the whole home at start-up (reading
// the file and replaying every build).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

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
#include "core/storage/background_writer.h"
#include "core/storage/data_folder.h"
#include "support/full_home.h"

namespace regolith {
namespace {

struct HomeScene {
  HomeScene() {
    Time::Reset();
    Screen::SetSize(1280, 720);
    scene.AddSystem<PhysicsWorld>();
    scene.AddSystem<RenderWorld>();
    scene.SetBuilder([](Scene& s) {
      SceneObject* homeObject = s.CreateObject("Home");
      homeObject->SetPosition(Vec3(0, 0, -24));
      s.CreateObject("Centre", homeObject)->SetLocalPosition(Vec3(9, 0, 9));
      auto* home = homeObject->AddComponent<HomeConstructor>();
      home->tempFabs = HomeTemplateSets();
      home->loadSavedLayout = false;
      SceneObject* cam = s.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->SetPosition(Vec3(15.75f, 18, -29.25f));
      cam->LookAt(Vec3(6.75f, 0, -17.25f));
      cam->AddComponent<Camera>();
    });
    scene.Load();
    scene.Step(1.0f / 60);
  }
  HomeConstructor& home() { return *HomeConstructor::instance; }
  void BuildLevel(int level, bool skipLastTile = false) { bench::BuildLevel(home(), level, skipLastTile); }
  void BuildWholeHome() {
    bench::BuildWholeHome(home());
    scene.Step(1.0f / 60);
  }

  bench::QuietGame quiet{"regolith-bench-construction"};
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

// Rebuilds the full home but for one tile of the top level, and returns that tile, marked.
TileObject* FullHomeButOneTile(HomeScene& h) {
  // A reset keeps the stored layout; this home starts a fresh one, so every tap writes the same.
  BackgroundWriter::Flush();
  SaveHome::Forget();
  std::filesystem::remove(DataFolder::PathOf(SaveHome::kFileName));
  h.home().currentLevel = 0;
  h.home().ResetBuilding();
  h.BuildLevel(0);
  h.BuildLevel(1);
  h.BuildLevel(2, true);
  h.home().ShowAvailableFloors();
  // A few frames pass between showing the markers and a tap on one.
  for (int frame = 0; frame < 3; ++frame) h.scene.Step(1.0f / 60);
  TileObject* target = nullptr;
  for (auto& [key, tile] : h.home().fl[2])
    if (tile->state == 0) target = tile.get();
  return target;
}

void BM_BuildTapOnAFullHome(benchmark::State& state) {
  HomeScene h;
  int built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TileObject* target = FullHomeButOneTile(h);
    const Vec3 screen = Camera::main()->WorldToScreenPoint(target->obj->position() + Vec3(0, 0.1f, 0));
    state.ResumeTiming();
    h.home().GetCLickObject(screen);
    state.PauseTiming();
    built += target->state == 1;
    h.home().SaveLayoutIfChanged();
    state.ResumeTiming();
  }
  state.counters["built"] = built;
  state.counters["objects"] = static_cast<double>(h.scene.objectCount());
}
BENCHMARK(BM_BuildTapOnAFullHome)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_LayoutWriteAfterATapOnAFullHome(benchmark::State& state) {
  HomeScene h;
  for (auto _ : state) {
    state.PauseTiming();
    TileObject* target = FullHomeButOneTile(h);
    h.home().SaveLayoutIfChanged();
    h.home().ClickHit(*target->obj->GetChild(0));
    state.ResumeTiming();
    h.home().SaveLayoutIfChanged();
  }
  state.counters["builds"] = static_cast<double>(SaveHome::Instance().builds.size());
}
BENCHMARK(BM_LayoutWriteAfterATapOnAFullHome)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_RestoreAFullHomeAtStart(benchmark::State& state) {
  HomeScene h;
  h.BuildWholeHome();
  h.home().SaveLayoutIfChanged();
  for (auto _ : state) {
    state.PauseTiming();
    h.home().currentLevel = 0;
    h.home().ResetBuilding();
    h.scene.Step(1.0f / 60);
    state.ResumeTiming();
    h.home().LoadBuilding();
  }
  int built = 0;
  for (int level = 0; level < 3; ++level)
    for (auto& [key, wall] : h.home().wl[level]) built += wall->state == 1;
  state.counters["builtWalls"] = built;
  state.counters["builds"] = static_cast<double>(SaveHome::Instance().builds.size());
}
BENCHMARK(BM_RestoreAFullHomeAtStart)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace regolith
