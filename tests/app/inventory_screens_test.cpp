// The inventory screens end to end through the real program, headless: the pick lying by the
// wake-up point is taken with the use key, Tab opens the inventory, a scripted drag moves the
// pick to another slot, and the state dump shows it there; a drag naming a slot that is not
// there is logged with its line, and a malformed drag line stops the run before it starts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using testing::RunRegolith;
using testing::Slurp;

class InventoryScreensTest : public TempDataFolder {};

TEST_F(InventoryScreensTest, APickedUpItemIsDraggedToAnotherSlot) {
  std::ofstream(root / "take.jsonl") << R"(# take the pick beside the wake-up point, open the inventory, move the pick
{"frame": 10, "event": "key_down", "key": "P"}
{"frame": 11, "event": "key_up", "key": "P"}
{"frame": 400, "event": "key_down", "key": "Tab"}
{"frame": 401, "event": "key_up", "key": "Tab"}
{"frame": 420, "event": "drag", "from": "PlayerSlots/0", "to": "PlayerSlots/5"}
{"frame": 430, "event": "drag", "from": "PlayerSlots/5", "to": "PlayerSlots/12"}
)";
  auto r = RunRegolith({"--headless", "--scene", "game", "--frames", "450", "--input", (root / "take.jsonl").string(),
                        "--data-dir", (root / "data").string(), "--dump-state", (root / "state.json").string()},
                       root);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto state = nlohmann::json::parse(Slurp(root / "state.json"));
  const auto& player = state["inventories"]["player"];
  ASSERT_EQ(player.size(), 8u) << player;
  EXPECT_TRUE(player[0].is_null()) << player;
  EXPECT_EQ(player[5]["name"], "Picker") << player;
  const std::string log = Slurp(root / "data" / "regolith.log");
  EXPECT_NE(log.find(R"(take.jsonl:7: drag "PlayerSlots/5" to "PlayerSlots/12": to: no shown widget matches; skipped)"),
            std::string::npos)
      << log;
}

TEST_F(InventoryScreensTest, AMalformedDragLineStopsTheRunBeforeItStarts) {
  std::ofstream(root / "bad.jsonl") << R"({"frame": 5, "event": "drag", "from": "PlayerSlots/0"})"
                                    << "\n";
  auto r = RunRegolith({"--headless", "--frames", "30", "--input", (root / "bad.jsonl").string(), "--data-dir",
                        (root / "data").string()},
                       root);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(R"(bad.jsonl:1: missing "to")"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace regolith
