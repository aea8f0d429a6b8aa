// regolith: the game's program. Parses the command line, chooses the backend, builds the
// scene and runs the loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/engine_setup.h"
#include "content/scenes.h"
#include "core/log/file_sink.h"
#include "core/log/log.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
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

  DataFolder::Set(DataFolder::Resolve(options.dataDir));
  auto logSink = OpenRunLog();

  const std::string sceneName = options.scene.empty() ? "game" : options.scene;
  auto builder = SceneBuilder(sceneName);
  if (!builder) return Fail("unknown scene '" + sceneName + "'", true);

  Time::Reset();
  Scene scene;
  scene.MakeActive();
  scene.random().Seed(options.seed);
  InstallEngineSystems(scene);
  scene.SetBuilder(*builder);

  HeadlessPlatform platform(options.width, options.height);
  Log::Info("Regolith: scene '" + sceneName + "', headless, data folder " + DataFolder::Get().string());
  scene.Load();

  // Without a bound a headless run lasts ten seconds of game time.
  const double seconds = options.seconds.value_or(options.frames ? 0.0 : 10.0);
  int64_t stepped = 0;
  platform.Run(scene, [&] {
    if (options.frames && stepped >= *options.frames) return true;
    if (!options.frames && Time::timeAsDouble() + 1e-9 >= seconds) return true;
    ++stepped;
    return false;
  });
  Log::Info("Regolith: ran " + std::to_string(stepped) + " frames");
  Log::RemoveSink(logSink);
  return 0;
}
