// Cost of the home's two hot operations on a full home: the 4 x 4 plot built and finished on
// all three levels. One build tap (picking through the camera plus the build with its door
// check, corners and stored layout) and one visibility update (ChangeLevel).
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
      cam->tag = "MainCamera";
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
    TileObject* target = nullptr;
    for (auto& [key, tile] : h.home().fl[2])
      if (tile->state == 0) target = tile.get();
    const Vec3 screen = Camera::main()->WorldToScreenPoint(target->obj->position() + Vec3(0, 0.1f, 0));
    state.ResumeTiming();
    h.home().GetCLickObject(screen);
    benchmark::DoNotOptimize(target->state);
  }
}
BENCHMARK(BM_BuildTapOnAFullHome)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace regolith
