// The promise behind every save: killing the game at any moment while the home is being built
// never tears or loses a stored file. The real program builds the whole start plot again and
// again in one data folder and is killed (SIGKILL) at a pseudo-random moment of each run; the
// stored home must be valid JSON of its shape after every kill, and after the last one a clean
// start leaves no temporary file behind and finds nothing to keep aside as corrupt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "construction/save_home.h"
#include "core/log/capture_sink.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_manager.h"
#include "core/storage/preference_store.h"
#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
constexpr unsigned kSeed = 20240611;

// Opens construction mode at once and taps every floor of the 4 x 4 start plot, then every wall
// position around and between them, a tap every three frames. Cell (i, j) of level 0 is at
// (4.5 i, 0, -24 + 4.5 j); walls stand on the cell edges.
std::string WholePlotScript() {
  std::string script = "{\"frame\": 5, \"event\": \"press\", \"button\": \"MainUI/BuildButton\"}\n";
  int frame = 8;
  const auto key = [&](const char* name) {
    script += "{\"frame\": " + std::to_string(frame++) + ", \"event\": \"key_down\", \"key\": \"" + name + "\"}\n";
    script += "{\"frame\": " + std::to_string(frame++) + ", \"event\": \"key_up\", \"key\": \"" + name + "\"}\n";
  };
  const auto tap = [&](float x, float y, float z) {
    script += "{\"frame\": " + std::to_string(frame) + ", \"event\": \"tap_world\", \"x\": " + std::to_string(x) +
              ", \"y\": " + std::to_string(y) + ", \"z\": " + std::to_string(z) + "}\n";
    frame += 3;
  };
  key("B");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) tap(4.5f * i, 0.1f, -24 + 4.5f * j);
  key("C");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j <= 4; ++j) tap(4.5f * i, 1.5f, -24 + 4.5f * j - 2.25f);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j < 4; ++j) tap(4.5f * i - 2.25f, 1.5f, -24 + 4.5f * j);
  return script;
}

class KillDuringSaveTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    data = root / "data";
    scriptPath = root / "plot.jsonl";
    std::ofstream(scriptPath) << WholePlotScript();
    for (const std::string& a :
         {testing::BinaryPath(), std::string("--headless"), std::string("--scene"), std::string("game"),
          std::string("--input"), scriptPath.string(), std::string("--data-dir"), data.string()}) {
      args.push_back(a);
    }
  }

  // Starts the build run with fork and exec, its output going nowhere. Fails the test when it
  // cannot fork: a pid of -1 must never reach kill(2).
  pid_t Start() {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(devNull);
    EXPECT_GT(pid, 0) << "fork: " << std::strerror(errno);
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  // The stored home read as the game reads it; fails the test if it is torn, of the wrong shape,
  // or otherwise not loadable without an error.
  size_t StoredPieces() {
    if (!std::filesystem::exists(data / "data5.json")) return 0;
    const nlohmann::json json = nlohmann::json::parse(testing::Slurp(data / "data5.json"), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << testing::Slurp(data / "data5.json");
    ScopedLogCapture capture(StderrDuringCapture::Silence);
    DataFolder::Set(data);
    const SaveHome home = FileManager::Load<SaveHome>(SaveHome::kFileName);
    DataFolder::Set(root);
    EXPECT_TRUE(capture->lines().empty()) << capture->lines().front().text;
    return home.v.size() + home.w.size();
  }

  std::filesystem::path data;
  std::filesystem::path scriptPath;
  std::vector<std::string> args;
};

TEST_F(KillDuringSaveTest, HundredsOfKillsWhileBuildingLeaveEveryStoredFileWhole) {
  // Runs to the end: how long a run lasts on this machine (the quicker of two, as the machine may be
  // busy), and how many pieces a whole plot stores.
  auto runTime = std::chrono::microseconds::max();
  for (int run = 0; run < 2; ++run) {
    std::filesystem::remove(data / "data5.json");
    const Clock::time_point started = Clock::now();
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(Wait(pid), 0) << "the run ends by itself with status 0";
    runTime = std::min(runTime, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started));
  }
  RecordProperty("runMilliseconds", static_cast<int>(runTime.count() / 1000));
  const size_t wholePlot = StoredPieces();
  ASSERT_GE(wholePlot, 16u + 4u) << "the script builds the plot";

  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> moment(0, runTime.count());
  size_t stored = wholePlot;
  int runsThatSaved = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    // A finished home stores nothing more: the next run starts a new one.
    if (stored == wholePlot) {
      std::filesystem::remove(data / "data5.json");
      stored = 0;
    }
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    const size_t now = StoredPieces();
    runsThatSaved += now != stored;
    stored = now;
  }
  RecordProperty("runsThatSaved", runsThatSaved);
  EXPECT_GT(runsThatSaved, 0) << "no kill came after a save";

  // The clean start: it clears what the kills left, and every stored file loads as it is.
  testing::RunResult clean = testing::RunRegolith({"--headless", "--frames", "30", "--data-dir", data.string()}, root);
  ASSERT_EQ(clean.exitCode, 0) << clean.err;
  EXPECT_EQ(clean.err.find("[error]"), std::string::npos) << clean.err;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(IsUnfinishedSaveName(name)) << name;
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  }
  StoredPieces();
  if (std::filesystem::exists(data / PreferenceStore::kFileName)) {
    const auto prefs = nlohmann::json::parse(testing::Slurp(data / PreferenceStore::kFileName), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    for (const auto& [key, value] : prefs.items()) EXPECT_TRUE(value.is_string()) << key;
  }
}

}  // namespace
}  // namespace regolith
