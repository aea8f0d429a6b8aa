// The real program with stored files it cannot use: one it cannot read is kept and never saved
// over (and the player is told), one nested too deeply is kept aside and play goes on, and the
// leftovers of interrupted saves are cleared at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

// Opens construction mode and builds two floor tiles (see home_building_test.cpp).
constexpr const char* kTwoFloors = R"({"frame": 10, "event": "press", "button": "MainUI/BuildButton"}
{"frame": 200, "event": "key_down", "key": "B"}
{"frame": 201, "event": "key_up", "key": "B"}
{"frame": 210, "event": "tap_world", "x": 0, "y": 0.1, "z": -24}
{"frame": 220, "event": "tap_world", "x": 4.5, "y": 0.1, "z": -24}
)";

class StoredFilesTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    data = root / "data";
    std::filesystem::create_directories(data);
    script = root / "build.jsonl";
    std::ofstream(script) << kTwoFloors;
  }

  testing::RunResult Build() {
    return RunRegolith({"--headless", "--input", script.string(), "--data-dir", data.string()}, root);
  }

  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::filesystem::path data;
  std::filesystem::path script;
};

TEST_F(StoredFilesTest, AnUnreadableHomeIsKeptAsItIsAndThePlayerIsTold) {
  // A folder where the home's file should be: the run cannot read it, and must not replace it.
  std::filesystem::create_directory(data / "data5.json");
  std::ofstream(data / "data5.json" / "keep") << "the player's home";

  auto r = Build();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string log = Slurp(data / "regolith.log");
  EXPECT_EQ(Count(log, "Send: baseBuild({\"element\":\"Floor\"})"), 2u) << "play goes on";
  EXPECT_EQ(Count(log, "[error] Could not read \"" + (data / "data5.json").string() + "\": it is a folder"), 1u) << log;
  EXPECT_EQ(Count(log, "[error] Could not write \"" + (data / "data5.json").string() + "\""), 1u) << log;
  EXPECT_EQ(Count(log, "[info] Notice: Could not read data5.json; nothing is saved over it this run"), 1u) << log;
  EXPECT_EQ(Slurp(data / "data5.json" / "keep"), "the player's home");
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("data5.json."), std::string::npos) << entry.path();
}

TEST_F(StoredFilesTest, ADeeplyNestedHomeIsKeptAsideAndBuildingStartsAfresh) {
  const std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"v":[]})";
  std::ofstream(data / "data5.json") << deep;

  auto r = Build();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Slurp(data / "data5.json.corrupt-1"), deep);
  const auto home = nlohmann::json::parse(Slurp(data / "data5.json"));
  EXPECT_EQ(home["v"].size(), 2u);
  EXPECT_NE(Slurp(data / "regolith.log").find("it is nested more than 64 levels deep"), std::string::npos);
}

TEST_F(StoredFilesTest, TheStartClearsWhatInterruptedSavesLeftAndNothingElse) {
  std::ofstream(data / ".data5.json.tmp-q7Rz2k") << R"({"v":[{"x":1)";
  std::ofstream(data / ".prefs.json.tmp-000001") << "";
  std::ofstream(data / ".notes.tmp") << "mine";
  std::ofstream(data / "data5.json.tmp-q7Rz2k") << "mine too";

  auto r = RunRegolith({"--headless", "--frames", "3", "--data-dir", data.string()}, root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / ".data5.json.tmp-q7Rz2k"));
  EXPECT_FALSE(std::filesystem::exists(data / ".prefs.json.tmp-000001"));
  EXPECT_EQ(Slurp(data / ".notes.tmp"), "mine");
  EXPECT_EQ(Slurp(data / "data5.json.tmp-q7Rz2k"), "mine too");
  EXPECT_NE(Slurp(data / "regolith.log").find("Removed \"" + (data / ".data5.json.tmp-q7Rz2k").string()),
            std::string::npos);
}

}  // namespace
}  // namespace regolith
