// The walker test scene through the real program: it runs headless, its character walks round
// the obstacles and stands near its target (within the stopping distance, plus the few steps
// its walk takes to stop), the marker floats over the target, and the run keeps its files in
// a data folder of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;

class WalkerSceneTest : public TempDataFolder {};

// The walk stops within the agent's stopping distance of its target, 5.
constexpr double kStoppingDistance = 5;
constexpr double kMarkerRise = 2;

double FlatDistance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

TEST_F(WalkerSceneTest, TheCharacterWalksToItsTargetUnderTheMarkerAndStands) {
  const auto data = root / "data";
  auto r = RunRegolith({"--headless", "--scene", "walker", "--seconds", "20", "--data-dir", data.string(),
                        "--dump-state", (root / "state.json").string()},
                       root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(data / "walker" / "regolith.log")) << "its own data folder";
  EXPECT_FALSE(std::filesystem::exists(data / "regolith.log"));

  const auto state = nlohmann::json::parse(testing::Slurp(root / "state.json"));
  EXPECT_EQ(state["scene"], "walker");
  const auto& walker = state["walker"];
  ASSERT_TRUE(walker.is_object()) << state.dump(2);
  const auto& target = walker["target"];
  const double left = FlatDistance(walker["position"], target);
  EXPECT_LE(left, kStoppingDistance + 0.5) << walker.dump();
  EXPECT_GT(FlatDistance(walker["position"], nlohmann::json{-1, 0, -7}), 8) << "it left its start";

  const auto& marker = walker["marker"];
  ASSERT_TRUE(marker.is_array()) << walker.dump();
  EXPECT_NEAR(marker[0].get<double>(), target[0].get<double>(), 1e-4);
  EXPECT_NEAR(marker[1].get<double>(), target[1].get<double>() + kMarkerRise, 1e-4);
  EXPECT_NEAR(marker[2].get<double>(), target[2].get<double>(), 1e-4);

  // Standing: nothing is fed any more.
  EXPECT_EQ(walker["parameters"]["Z"], 0);
  EXPECT_EQ(walker["parameters"]["X"], 0);
}

}  // namespace
}  // namespace regolith
