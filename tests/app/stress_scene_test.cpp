// The stress scene through the real program: it builds its crowd and its finished home, the crowd
// comes for the player and the turrets engage it, and it keeps its files in a folder of its own,
// so a player's home beside it is never touched.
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

class StressSceneTest : public TempDataFolder {};

TEST_F(StressSceneTest, TheCrowdComesTheTurretsEngageAndThePlayersHomeIsLeftAlone) {
  const auto data = root / "data";
  std::filesystem::create_directories(data);
  const std::string playersHome = R"({"v":[],"w":[]})";
  std::ofstream(data / "data5.json") << playersHome;

  auto r = RunRegolith({"--headless", "--scene", "stress", "--frames", "600", "--data-dir", data.string(),
                        "--dump-state", (root / "state.json").string()},
                       root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(testing::Slurp(data / "data5.json"), playersHome);
  EXPECT_TRUE(std::filesystem::exists(data / "stress" / "data5.json")) << "the stress home is stored beside it";

  const auto state = nlohmann::json::parse(testing::Slurp(root / "state.json"));
  EXPECT_EQ(state["scene"], "stress");
  int chasing = 0;
  for (const auto& c : state["creatures"]) chasing += c["state"] == "Follow" || c["state"] == "Attack";
  EXPECT_GE(state["creatures"].size(), 200u);
  EXPECT_GE(chasing, 100) << "the crowd is on its way";
  int turrets = 0, firing = 0;
  for (const auto& t : state["turrets"]) {
    const std::string name = t["name"];
    if (name.rfind("StressTurret", 0) != 0) continue;
    ++turrets;
    firing += t["shots"].get<int>() > 0;
  }
  EXPECT_EQ(turrets, 20);
  EXPECT_GT(firing, 0);
  EXPECT_GE(state["bots"].size(), 5u);
  EXPECT_EQ(state["home"]["levels"].size(), 3u);
}

}  // namespace
}  // namespace regolith
