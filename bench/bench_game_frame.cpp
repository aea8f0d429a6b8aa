// Frame time of the game scene with a home finished on all three levels, in the whole-house
// view: headless (the game's own work per frame) and in a real window at 1280 x 720 and
// 1920 x 1080 (skipped without a display), where the frame includes drawing. The window runs
// also time a new game (nothing built yet) on the same run, to read the home's cost against, and
// a new game with the inventory's turning player preview shown in a panel of its size (what a
// shown preview costs).
// Window frame times and fps are wall time (the software rasteriser draws on its own threads);
// allThreadsMs is the CPU time of every thread per frame, the work whatever else the machine runs.
// Both count the heap allocations a frame makes ("allocs/frame", through the counting operator
// new below). And the worst headless frame of a run in which the top storey's walls are built
// while the player walks in through a door, with the program's own log file and analytics
// clients: what a player feels as a hitch. Beside the worst frame in real time, the frame that
// kept the frame's thread busiest (its own CPU time), which a loaded machine does not blur.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "analytics/analytics_clients.h"
#include "app/engine_setup.h"
#include "construction/home_constructor.h"
#include "construction/save_home.h"
#include "construction/sliding_door.h"
#include "content/creature_models.h"
#include "content/player_preview.h"
#include "content/scenes.h"
#include "content/stress_scene.h"
#include "core/input/input_system.h"
#include "core/log/file_sink.h"
#include "core/log/log.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_agent.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/storage/background_writer.h"
#include "core/storage/data_folder.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "creatures/creature_kinds.h"
#include "creatures/spawners.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/headless/headless_platform.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "support/counted_allocations.h"
#include "support/full_home.h"
#include "support/process_cpu.h"
#include "support/window_frames.h"

namespace regolith {
namespace {

constexpr int kCrowdInView = 50;

using bench::AllocationCounter;

// Loads the game scene (or another scene builder) and, when asked, finishes the whole home on it.
void PrepareGame(Scene& scene, Backend backend, bool withHome = true, void (*build)(Scene&) = BuildGameScene) {
  Time::Reset();
  scene.MakeActive();
  InstallEngineSystems(scene, backend);
  scene.SetBuilder(build);
  scene.Load();
  scene.Step(1.0f / 60);
  // Steady frames for as long as the measurement runs: the player standing outside would run
  // out of air after a few minutes of game time and die, and the scene would restart.
  if (PlayerManager::instance) PlayerManager::instance->oxygenLoss = 0;
  if (!withHome) return;
  HomeConstructor& home = *HomeConstructor::instance;
  bench::BuildWholeHome(home);
  home.currentLevel = 3;
  home.ChangeLevel();
  // The finished home switched the waves on: a wave every minute of the measurement would add
  // creatures to the frame measured, so the frame is the home's with the first wave only.
  if (auto* waves = scene.FindObjectOfType<TestEnemySpawner>()) waves->ActivateSpawn(false);
}

void BM_GameFrameHeadless(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-game");
  HeadlessPlatform platform(1280, 720);
  Scene scene;
  PrepareGame(scene, Backend::Headless);
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);  // settle: camera, navigation rebuilds
  AllocationCounter allocations;
  for (auto _ : state) scene.Step(1.0f / 60);
  allocations.Report(state);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMillisecond);

// The same, with the player walking a wide circle by the stick among the things around the home
// (the pickups, crates and rocks watch their distance to it, the HUD follows what comes into
// range), with the survival ticks running: the game's whole work for a frame of play.
void BM_GameFrameHeadlessWalking(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-game-walking");
  HeadlessPlatform platform(1280, 720);
  Scene scene;
  PrepareGame(scene, Backend::Headless);
  if (PlayerManager::instance) PlayerManager::instance->oxygenLoss = 0;  // no suffocating reload
  for (int i = 0; i < 200; ++i) scene.Step(1.0f / 60);                   // settle, and past the wake-up
  auto* input = scene.GetSystem<InputSystem>();
  AllocationCounter allocations;
  float angle = 0;
  for (auto _ : state) {
    angle += 0.6f * Mathf::Deg2Rad;  // a full circle in ten seconds
    input->Push(InputEvent::Joystick(Vec2(std::cos(angle), std::sin(angle)) * 0.6f));
    scene.Step(1.0f / 60);
  }
  allocations.Report(state);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  if (PlayerInteractions::instance)
    state.counters["inRange"] = static_cast<double>(PlayerInteractions::instance->inters.size());
}
BENCHMARK(BM_GameFrameHeadlessWalking)->Unit(benchmark::kMillisecond);

// The stress scene headless: a home finished on three storeys, 200 creatures chasing the player,
// turrets, bots and worms. Measured once the crowd is on its way and the turrets have woken; the
// game's logic for all of them in one frame.
void BM_StressFrameHeadless(benchmark::State& state) {
  bench::QuietGame quiet("regolith-bench-stress");
  HeadlessPlatform platform(1280, 720);
  Scene scene;
  PrepareGame(scene, Backend::Headless, false, BuildStressScene);
  for (int i = 0; i < 240; ++i) scene.Step(1.0f / 60);  // settle: the home built, the crowd on its way
  AllocationCounter allocations;
  for (auto _ : state) scene.Step(1.0f / 60);
  allocations.Report(state);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["creatures"] = static_cast<double>(CreatureRoster::Of(scene).creatures.size());
}
// A fixed ten seconds of play, so that runs compare the same fight (the crowd arrives, turrets fire).
BENCHMARK(BM_StressFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);

// A panel of the inventory screen's preview size (reference pixels) at the right of the game's
// canvas, with the preview in it.
void ShowPlayerPreview(Scene& scene) {
  SceneObject* panel = scene.CreateObject("PreviewPanel", scene.Find("Canvas"));
  auto* rt = panel->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(1, 0.5f);
  rt->sizeDelta = Vec2(500, 700);
  rt->SetAnchoredPosition(Vec2(-80, 0));
  panel->AddComponent<Image>()->color = Color(0.08f, 0.10f, 0.14f, 0.78f);
  BuildPlayerPreview(scene, *panel);
}

// Fifty creatures of every kind in a ring round the player, in the play camera's view, all
// chasing it: what a fight in the window draws and animates.
void AddCrowdInView(Scene& scene) {
  SceneObject* player = scene.FindWithTag("Player");
  if (!player) return;
  if (auto* stats = player->GetComponent<PlayerStats>()) stats->currentHealth = stats->maxHealth = 1e9f;
  constexpr std::string_view kinds[] = {creature_kinds::kWalker, creature_kinds::kRoller, creature_kinds::kSpider,
                                        creature_kinds::kSerpent};
  const Vec3 centre = player->position();
  for (int i = 0; i < kCrowdInView; ++i) {
    const float angle = static_cast<float>(i) * (360.0f / 25) * Mathf::Deg2Rad;
    const float r = i < 25 ? 5.0f : 8.0f;
    const Vec3 at = centre + Vec3(std::cos(angle) * r, 0, std::sin(angle) * r);
    SceneObject* c = scene.Instantiate(CreatureTemplate(kinds[i % 4]), at, Quat::LookRotation(centre - at));
    if (auto* stats = c ? c->GetComponent<CharacterStats>() : nullptr) stats->currentHealth = stats->maxHealth = 1e9f;
  }
  scene.Step(1.0f / 60);
  for (const Ref<CharacterStats>& creature : CreatureRoster::Of(scene).creatures)
    if (CharacterStats* stats = creature.get(); stats && Vec3::Distance(stats->transform().position(), centre) < 10)
      if (auto* chase = stats->GetComponent<CreatureChase>()) chase->StartFollow();
}

void BM_GameFrameWindow(benchmark::State& state, bool withHome, int width, int height, bool preview = false,
                        bool crowd = false) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  bench::QuietGame quiet("regolith-bench-game-window");
  DesktopOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;  // measure the work, not the display's pace
  options.audio = false;
  DesktopPlatform window(options);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  Scene scene;
  PrepareGame(scene, Backend::Desktop, withHome);
  if (preview) ShowPlayerPreview(scene);
  if (crowd) AddCrowdInView(scene);
  for (int i = 0; i < 30; ++i) window.RunFrame(scene, 1.0f / 60);
  const double cpuBefore = bench::ProcessCpuSeconds();
  AllocationCounter allocations;
  int shadowDraws = 0, stillDraws = 0;
  for (auto _ : state) {
    window.RunFrame(scene, 1.0f / 60);
    if (window.renderer().stats().shadowMapDrawn) ++shadowDraws;
    if (window.renderer().stats().stillCastersDrawn) ++stillDraws;
  }
  allocations.Report(state);
  state.counters["shadowDraws/frame"] = static_cast<double>(shadowDraws) / static_cast<double>(state.iterations());
  state.counters["stillCasterDraws/frame"] = static_cast<double>(stillDraws) / static_cast<double>(state.iterations());
  const double cpuPerFrame = (bench::ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  const GlFrameStats& s = window.renderer().stats();
  state.counters["renderers"] = s.items;
  state.counters["culled"] = s.culled;
  state.counters["shadowed"] = s.shadowed;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["targetCameras"] = s.targetCameras;
  state.counters["shadowCasters"] = s.shadowCasters;
  state.counters["movingCasters"] = s.movingCasters;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allThreadsMs"] = cpuPerFrame * 1000.0;
}
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_720p, false, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_preview_720p, false, 1280, 720, true)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, full_home_720p, true, 1280, 720)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_1080p, false, 1920, 1080)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, new_game_preview_1080p, false, 1920, 1080, true)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, full_home_1080p, true, 1920, 1080)->Apply(bench::WindowFrames);
BENCHMARK_CAPTURE(BM_GameFrameWindow, crowd_of_50_720p, false, 1280, 720, false, true)->Apply(bench::WindowFrames);

// The data folder, log file and analytics clients of a real run (stderr kept quiet), fresh for
// each run of the scenario below.
class RunFiles {
 public:
  RunFiles() : folder_(std::filesystem::temp_directory_path() / "regolith-bench-worst-frame") {
    Log::SetStderrEnabled(false);
    std::filesystem::remove_all(folder_);
    DataFolder::Set(folder_);
    SaveHome::Forget();
    AnalyticsClients::InstallDefaults();
    log_ = std::make_shared<FileSink>(folder_ / "regolith.log");
    Log::AddSink(log_);
  }
  ~RunFiles() {
    Log::RemoveSink(log_);
    log_.reset();
    BackgroundWriter::Flush();
    SaveHome::Forget();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<FileSink> log_;
};

// The game with its ground and first storeys finished, a door among the ground storey's walls,
// and the top storey's floors laid; returns the top storey's wall positions, still to build.
std::vector<Ref<WallObject>> PrepareTopStoreyToWall(Scene& scene, Ref<WallObject>& door) {
  Time::Reset();
  scene.MakeActive();
  InstallEngineSystems(scene, Backend::Headless);
  scene.SetBuilder(BuildGameScene);
  scene.Load();
  scene.Step(1.0f / 60);
  HomeConstructor& home = *HomeConstructor::instance;
  home.currentLevel = 0;
  for (auto& [key, tile] : home.fl[0])
    if (tile->state == 0) tile->Build(3);
  std::vector<Ref<WallObject>> walls;
  for (auto& [key, wall] : home.wl[0]) walls.push_back(wall.get());
  door = walls.front();  // built last, as doors are
  for (auto& w : walls)
    if (w && w != door && w->state <= 0) w->Build(3);
  home.wallType = WallType::Door;
  door->Build(3);
  home.wallType = WallType::Wall;
  bench::BuildLevel(home, 1);
  home.currentLevel = 2;
  for (auto& [key, tile] : home.fl[2])
    if (tile->state == 0) tile->Build(3);
  std::vector<Ref<WallObject>> top;
  for (auto& [key, wall] : home.wl[2])
    if (wall->state <= 0) top.push_back(wall.get());
  home.currentLevel = 3;
  home.ChangeLevel();
  return top;
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_WorstGameFrameWhileBuilding(benchmark::State& state) {
  HeadlessPlatform platform(1280, 720);
  constexpr float kDt = 1.0f / 60;
  constexpr int kFramesPerWall = 10;
  constexpr int kWalkFrom = 20;      // the player walks to a point through the doorway from here
  constexpr int kSettleAfter = 120;  // frames after the last wall
  double worst = 0, worstCpu = 0, total = 0, frames = 0, wallsBuilt = 0, doorsOpened = 0;
  for (auto _ : state) {
    RunFiles files;
    auto scene = std::make_unique<Scene>();
    Ref<WallObject> door;
    std::vector<Ref<WallObject>> walls = PrepareTopStoreyToWall(*scene, door);
    for (int i = 0; i < 30; ++i) scene->Step(kDt);  // settle: camera, navigation, gameStart

    SceneObject* player = scene->FindWithTag("Player");
    auto* movement = player->GetComponent<Movement>();
    SceneObject* doorway = &door->obj->GetComponentInChildren<HoriDoorManager>()->gameObject();
    const Vec3 through = doorway->right();
    SceneObject* goal = scene->CreateObject("WalkGoal");
    goal->SetPosition(doorway->position() + through * 3.0f + Vec3(0, -1.4f, 0));
    const std::vector<DoorHori*> leaves = door->obj->GetComponentsInChildren<DoorHori>();
    bool opened = false;

    double runWorst = 0;
    const int runFrames = static_cast<int>(walls.size()) * kFramesPerWall + kSettleAfter;
    for (int frame = 0; frame < runFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      const double startCpu = ThreadCpuMs();
      if (frame % kFramesPerWall == 0 && frame / kFramesPerWall < static_cast<int>(walls.size())) {
        Ref<WallObject>& wall = walls[static_cast<size_t>(frame / kFramesPerWall)];
        if (wall && wall->state <= 0) {
          wall->Build(3);
          ++wallsBuilt;
        }
      }
      if (frame == kWalkFrom) player->GetComponent<NavAgent>()->Warp(doorway->position() - through * 3.0f);
      if (frame == kWalkFrom + 1) {
        movement->SetTarget(goal);
        movement->ChangeMoveType(MoveTypes::navigation);
      }
      scene->Step(kDt);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      runWorst = std::max(runWorst, ms);
      worstCpu = std::max(worstCpu, ThreadCpuMs() - startCpu);
      total += ms;
      ++frames;
      for (const DoorHori* leaf : leaves) opened = opened || leaf->isOpen();
    }
    state.SetIterationTime(runWorst / 1000);
    worst = std::max(worst, runWorst);
    doorsOpened += opened;
    scene.reset();
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_cpu_ms"] = worstCpu;
  state.counters["mean_ms"] = total / frames;
  state.counters["walls"] = wallsBuilt / static_cast<double>(state.iterations());
  state.counters["door_opened"] = doorsOpened / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorstGameFrameWhileBuilding)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace regolith
