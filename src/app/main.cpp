// regolith: the game's program. Parses the command line, chooses the backend, builds the
// scene and runs the loop.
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
#include "core/log/file_sink.h"
#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/log/log.h"
#include "core/render/camera.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "core/storage/atomic_file.h"
#include "core/storage/data_folder.h"
#include "platform/headless/headless_platform.h"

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
  if (std::filesystem::exists(path, ec))
    std::filesystem::rename(path, DataFolder::PathOf("regolith.previous.log"), ec);
  auto sink = std::make_shared<FileSink>(path);
  Log::AddSink(sink);
  return sink;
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
  if (!options.headless) return Fail("the window is not built yet; run with --headless", false);
  if (options.screenshot) return Fail("--screenshot needs the window (leave out --headless)", false);

  // A bad script stops the run before the first frame, with its line and what is wrong.
  std::optional<InputScript> script;
  if (options.inputScript) {
    InputScriptResult loaded = InputScript::Load(*options.inputScript);
    if (!loaded.script) return Fail(loaded.error, false);
    script = std::move(*loaded.script);
  }

  DataFolder::Set(DataFolder::Resolve(options.dataDir));
  auto logSink = OpenRunLog();

  const std::string sceneName = options.scene.empty() ? "game" : options.scene;
  auto builder = SceneBuilder(sceneName);
  if (!builder) return Fail("unknown scene '" + sceneName + "'", true);

  Time::Reset();
  Scene scene;
  scene.MakeActive();
  scene.random().Seed(options.seed);
  InstallEngineSystems(scene, Backend::Headless);
  InputScriptPlayer* player = nullptr;
  if (script) {
    player = &scene.AddSystem<InputScriptPlayer>(std::move(*script));
    player->SetWorldToScreen([](Vec3 world) -> std::optional<Vec2> {
      Camera* cam = Camera::main();
      if (!cam) return std::nullopt;
      const Vec3 s = cam->WorldToScreenPoint(world);
      if (s.z <= 0) return std::nullopt;
      return Vec2(s.x, s.y);
    });
  }
  scene.SetBuilder(*builder);

  HeadlessPlatform platform(options.width, options.height);
  Log::Info("Regolith: scene '" + sceneName + "', headless, data folder " + DataFolder::Get().string());
  scene.Load();

  // Without a bound a headless run lasts until its script has played out and one more second
  // has passed, or ten seconds of game time without a script.
  const bool bounded = options.frames || options.seconds;
  int64_t stepped = 0;
  int64_t afterScript = -1;
  platform.Run(scene, [&] {
    if (options.frames && stepped >= *options.frames) return true;
    if (options.seconds && Time::timeAsDouble() + 1e-9 >= *options.seconds) return true;
    if (!bounded) {
      if (!player && Time::timeAsDouble() + 1e-9 >= 10.0) return true;
      if (player && player->finished() && afterScript < 0) afterScript = stepped;
      if (afterScript >= 0 && stepped - afterScript >= 60) return true;
    }
    ++stepped;
    return false;
  });
  Log::Info("Regolith: ran " + std::to_string(stepped) + " frames");
  int status = 0;
  if (options.dumpState && !WriteFileAtomic(*options.dumpState, DumpGameState(scene).dump(2) + "\n")) {
    std::fprintf(stderr, "regolith: could not write the state dump to %s\n", options.dumpState->c_str());
    status = 1;
  }
  Log::RemoveSink(logSink);
  return status;
}
