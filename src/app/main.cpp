// regolith: the game's program. Parses the command line, chooses the backend, builds the
// scene and runs the loop.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/engine_setup.h"
#include "content/scenes.h"
#include "content/state_dump.h"
#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/log/file_sink.h"
#include "core/log/log.h"
#include "core/math/float_text.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/render/camera.h"
#include "core/scene/application.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/storage/atomic_file.h"
#include "core/storage/background_appender.h"
#include "core/storage/background_writer.h"
#include "core/storage/data_folder.h"
#include "core/ui/button_finder.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_platform.h"
#include "player/player_controller.h"

using namespace regolith;

namespace {

constexpr int kBadArguments = 2;

int Fail(const std::string& message, bool withUsage) {
  std::fprintf(stderr, "regolith: %s\n", message.c_str());
  if (withUsage) std::fputs(Usage().c_str(), stderr);
  return kBadArguments;
}

// Each run starts a fresh log; the previous run's is kept beside it.
std::shared_ptr<FileSink> OpenRunLog() {
  const auto path = DataFolder::PathOf("regolith.log");
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, DataFolder::PathOf("regolith.previous.log"), ec);
  auto sink = std::make_shared<FileSink>(path);
  Log::AddSink(sink);
  return sink;
}

// Whether a run bounded by --seconds has reached it at game time `time`; the allowance keeps
// a sum of frame times that rounds just short from stepping one frame too many.
bool SecondsReached(double time, double seconds) { return time + 1e-9 >= seconds; }

// When a run stops: after --frames or --seconds; without either, a headless run lasts until its
// script has played out and one more second has passed (ten seconds without a script), and a
// window stays open until it is closed.
class RunLimit {
 public:
  RunLimit(const Options& options, const InputScriptPlayer* player) : options_(options), player_(player) {}

  // Asked before every frame.
  bool Reached() {
    if (options_.frames && stepped_ >= *options_.frames) return true;
    // The run's clock, not the game's: a paused game (time scale 0) does not hold the run open.
    if (options_.seconds && SecondsReached(Time::realtimeAsDouble(), *options_.seconds)) return true;
    if (!options_.frames && !options_.seconds && options_.headless) {
      if (!player_ && SecondsReached(Time::realtimeAsDouble(), 10.0)) return true;
      if (player_ && player_->finished() && afterScript_ < 0) afterScript_ = stepped_;
      if (afterScript_ >= 0 && stepped_ - afterScript_ >= 60) return true;
    }
    ++stepped_;
    return false;
  }
  int64_t stepped() const { return stepped_; }

 private:
  const Options& options_;
  const InputScriptPlayer* player_;
  int64_t stepped_ = 0;
  int64_t afterScript_ = -1;
};

// The frame time of every scripted run, headless or in the window, so a script replays the same.
constexpr float kScriptedFrameTime = HeadlessPlatform::kDefaultFrameTime;

// How far a bounded scripted run goes, for the script to refuse events it would never reach:
// the frames RunLimit steps (a frame is stepped while the game time before it is short of
// --seconds, as SecondsReached tells) and the game time at which the run ends.
ScriptLimits ScriptLimitsOf(const Options& options) {
  ScriptLimits limits;
  const double frameTime = kScriptedFrameTime;
  if (options.frames) {
    limits.lastFrame = *options.frames;
    limits.endTime = static_cast<double>(*options.frames) * frameTime;
    limits.bound = "--frames " + std::to_string(*options.frames);
  }
  // Longer than any script may reach: no bound worth counting in frames.
  if (options.seconds && *options.seconds <= kMaxScriptSeconds + 1) {
    const double seconds = *options.seconds;
    auto stepped = [&](int64_t frames) { return SecondsReached(static_cast<double>(frames) * frameTime, seconds); };
    auto frames = static_cast<int64_t>(std::ceil(seconds / frameTime));
    while (frames > 0 && stepped(frames - 1)) --frames;
    while (!stepped(frames)) ++frames;
    if (!limits.lastFrame || frames < *limits.lastFrame) {
      limits.lastFrame = frames;
      limits.endTime = seconds;
      limits.bound = "--seconds " + FloatText(static_cast<float>(seconds));
    }
  }
  return limits;
}

// Where --screenshot-at saves frame N: "shot.png" becomes "shot-N.png".
std::string ScreenshotOfFrame(const std::string& path, int64_t frame) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(frame) + p.extension().string())).string();
}

InputScriptPlayer* PlayScript(Scene& scene, std::optional<InputScript> script) {
  if (!script) return nullptr;
  auto& player = scene.AddSystem<InputScriptPlayer>(std::move(*script));
  player.SetWorldToScreen(&Camera::MainScreenPointOf);
  player.SetButtonLocator(&ButtonFinder::Locate);
  player.SetWidgetLocator(&ButtonFinder::LocateWidget);
  return &player;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = ParseCommandLine(args);
  if (auto* error = std::get_if<ParseError>(&parsed)) return Fail(error->message, true);
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (options.headless && options.screenshot)
    return Fail("--screenshot needs the window (leave out --headless)", false);
  if (!options.screenshotFrames.empty() && !options.screenshot)
    return Fail("--screenshot-at needs --screenshot FILE (the frames are saved beside it)", false);

  // A bad script stops the run before the first frame, with its line and what is wrong.
  std::optional<InputScript> script;
  if (options.inputScript) {
    InputScriptResult loaded = InputScript::Load(*options.inputScript, ScriptLimitsOf(options));
    if (!loaded.script) return Fail(loaded.error, false);
    script = std::move(*loaded.script);
  }
  const std::string sceneName = options.scene.empty() ? (options.headless ? "game" : "start") : options.scene;
  auto builder = SceneBuilder(sceneName);
  if (!builder) return Fail("unknown scene '" + sceneName + "'", true);

  // `--fullscreen` wins over the stored setting for this run (the settings screen still stores it).
  Application::Reset();
  if (options.fullscreen) Application::HoldFullscreen(true);

  // The window opens first: it sets the screen size the scene lays its interface out for.
  std::unique_ptr<DesktopPlatform> window;
  std::unique_ptr<HeadlessPlatform> headless;
  if (options.headless) {
    headless = std::make_unique<HeadlessPlatform>(options.width, options.height);
  } else {
    DesktopOptions desktop;
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.fullscreen = options.fullscreen;
    desktop.keepFrames = options.screenshot.has_value();  // only a screenshot reads a frame back
    // A replayed script steps the headless run's fixed clock, so it plays out the same in both.
    if (script) desktop.fixedFrameTime = kScriptedFrameTime;
    window = std::make_unique<DesktopPlatform>(desktop);
    if (!window->ok()) return Fail(window->error(), false);
  }

  // The stress scene builds a whole home and saves it: in a folder of its own, beside the
  // player's files, never over them. The walker test scene keeps its log in one of its own too.
  std::filesystem::path dataFolder = DataFolder::Resolve(options.dataDir);
  if (sceneName == "stress") dataFolder /= "stress";
  if (sceneName == "walker") dataFolder /= "walker";
  DataFolder::Set(dataFolder);
  auto logSink = OpenRunLog();
  DataFolder::RemoveUnfinishedSaves();
  // A setting like any other: stored in the preference store, so it holds for later runs too.
  if (options.tapToMove) PlayerController::SetTapToMoveSetting(*options.tapToMove);

  Time::Reset();
  Scene scene;
  scene.MakeActive();
  scene.random().Seed(options.seed);
  InstallEngineSystems(scene, options.headless ? Backend::Headless : Backend::Desktop);
  // A replay in the window steps the fixed clock: its navigation rebuilds in lockstep too.
  if (script)
    if (auto* nav = scene.GetSystem<NavMeshSystem>()) nav->SetLockstepRebuilds(true);
  InputScriptPlayer* player = PlayScript(scene, std::move(script));
  scene.SetBuilder(*builder);
  Log::Info("Regolith: scene '" + sceneName + "', " + (options.headless ? "headless" : "window") + ", data folder " +
            DataFolder::Get().string());
  scene.Load();

  RunLimit limit(options, player);
  // Before each frame the window still shows the one stepped last: frame N is saved before N + 1.
  size_t nextShot = 0;
  auto stop = [&] {
    const std::vector<int64_t>& shots = options.screenshotFrames;
    for (; window && nextShot < shots.size() && shots[nextShot] <= limit.stepped(); ++nextShot)
      if (shots[nextShot] == limit.stepped())
        window->SaveScreenshot(ScreenshotOfFrame(*options.screenshot, shots[nextShot]));
    return limit.Reached();
  };
  if (headless)
    headless->Run(scene, stop);
  else
    window->Run(scene, stop);
  Log::Info("Regolith: ran " + std::to_string(limit.stepped()) + (limit.stepped() == 1 ? " frame" : " frames"));
  // The saves and event lines still queued land now, while a failure can still reach the run's log.
  BackgroundWriter::Flush();
  BackgroundAppender::Flush();

  int status = 0;
  if (options.screenshot && window && !window->SaveScreenshot(*options.screenshot)) {
    std::fprintf(stderr, "regolith: could not write the screenshot to %s\n", options.screenshot->c_str());
    status = 1;
  }
  if (options.dumpState && !WriteFileAtomic(*options.dumpState, DumpGameState(scene).dump(2) + "\n")) {
    std::fprintf(stderr, "regolith: could not write the state dump to %s\n", options.dumpState->c_str());
    status = 1;
  }
  Log::RemoveSink(logSink);
  return status;
}
