// Keeping what the player carries, end to end through the real program: runs one after another
// on one data folder. The first run finds a carry kept earlier (a full inventory with the
// backpack's extra slots in use, armour, a sword in hand, low survival values), takes the pick
// lying by the wake-up point and ends; the next run starts with all of it. With the setting off,
// after a death, or with the kept data unreadable (kept aside, said in the log), runs start empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using nlohmann::json;
using testing::RunRegolith;
using testing::Slurp;

// One slot of the kept record: the item's number in the catalogue and its count.
json Slot(int number = 0, int count = 0) { return {{"x", number}, {"y", count}, {"z", 0}}; }

// The catalogue's numbers of the items used here.
constexpr int kMetall = 2, kCrystall = 3, kOil = 1, kHelmet = 8, kSword = 12, kBackpack = 15;

// Twelve player slots (Metall, Crystall, and Oil in one of the backpack's four), the equipment
// with a helmet, a sword in hand and the backpack.
std::string KeptInventories() {
  json player = json::array();
  for (int i = 0; i < 12; ++i) player.push_back(Slot());
  player[0] = Slot(kMetall, 9);
  player[1] = Slot(kCrystall, 2);
  player[9] = Slot(kOil, 3);
  json equipment = json::array();
  for (int i = 0; i < 7; ++i) equipment.push_back(Slot());
  equipment[0] = Slot(kHelmet, 1);
  equipment[1] = Slot(kSword, 1);
  equipment[6] = Slot(kBackpack, 1);
  return json{{"items", player}, {"items2", equipment}}.dump();
}

class CarryTest : public TempDataFolder {
 protected:
  std::filesystem::path data() const { return root / "data"; }

  // A carry kept by an earlier run, with the setting as given; `inventories` is the record's text.
  void SeedCarry(bool keepCarried, const std::string& inventories, float health = 63, float oxygen = 40,
                 float energy = 77) {
    std::filesystem::create_directories(data());
    std::ofstream(data() / "prefs.json") << json{{"keepCarried", keepCarried ? "on" : "off"},
                                                 {"GameData3", inventories}};
    std::ofstream(data() / "data.json") << json{{"first", false}, {"s", {{"x", health}, {"y", oxygen}, {"z", energy}}}};
  }

  // Runs the game headless for `frames`, with the script when given; the state dump at its end.
  json Run(int frames, const std::string& script = "") {
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "game",
                                     "--frames",
                                     std::to_string(frames),
                                     "--data-dir",
                                     data().string(),
                                     "--dump-state",
                                     (root / "state.json").string()};
    if (!script.empty()) {
      std::ofstream(root / "script.jsonl") << script;
      args.insert(args.end(), {"--input", (root / "script.jsonl").string()});
    }
    const auto r = RunRegolith(args, root);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(Slurp(root / "state.json"));
  }

  json Prefs() const { return json::parse(Slurp(data() / "prefs.json")); }
  std::string Log() const { return Slurp(data() / "regolith.log"); }
};

std::vector<std::string> Names(const json& slots) {
  std::vector<std::string> names;
  for (const json& slot : slots) names.push_back(slot.is_null() ? "" : slot["name"].get<std::string>());
  return names;
}

// Every slot empty, and the survival values a new run starts from.
void ExpectStartedEmpty(const json& state, const std::string& why) {
  const std::vector<std::string> none(8, "");
  EXPECT_EQ(Names(state["inventories"]["player"]), none) << why;
  EXPECT_EQ(Names(state["inventories"]["equipment"]), std::vector<std::string>(7, "")) << why;
  EXPECT_EQ(state["player"]["weaponNum"], -1) << why;
}

TEST_F(CarryTest, WithTheSettingOnItemsEquipmentAndSurvivalValuesComeBack) {
  SeedCarry(true, KeptInventories());
  const json first = Run(450, R"({"frame": 10, "event": "key_down", "key": "P"}
{"frame": 11, "event": "key_up", "key": "P"}
)");
  const std::vector<std::string> carried = {"Metall", "Crystall", "Picker", "", "", "", "", "", "", "Oil", "", ""};
  const std::vector<std::string> worn = {"Helmet", "Sword", "", "", "", "", "Backpack"};
  EXPECT_EQ(Names(first["inventories"]["player"]), carried);
  EXPECT_EQ(first["inventories"]["player"][0]["count"], 9);
  EXPECT_EQ(first["inventories"]["player"][9]["count"], 3);
  EXPECT_EQ(Names(first["inventories"]["equipment"]), worn);
  // Worn, not only held: the sword is the weapon in hand and the helmet's armour counts.
  EXPECT_EQ(first["player"]["weaponNum"], 1);
  EXPECT_EQ(first["player"]["stats"]["armor"], 2);
  EXPECT_NEAR(first["player"]["health"].get<float>(), 63, 1.5f);
  EXPECT_NEAR(first["player"]["oxygen"].get<float>(), 37, 1.5f);
  EXPECT_NE(Log().find("Restored what the player carried: 3 in the inventory, 3 worn"), std::string::npos) << Log();

  // The next run starts with what the first one ended with, the pick it took included.
  const json next = Run(3);
  EXPECT_EQ(next["inventories"]["player"], first["inventories"]["player"]);
  EXPECT_EQ(next["inventories"]["equipment"], first["inventories"]["equipment"]);
  EXPECT_EQ(next["player"]["weaponNum"], 1);
  for (const char* value : {"health", "oxygen", "energy"})
    EXPECT_EQ(next["player"][value], first["player"][value]) << value;
}

TEST_F(CarryTest, RunsStartEmptyWithTheSettingOffAfterADeathOrWithUnreadableKeptData) {
  struct Case {
    const char* name;
    bool keepCarried;
    std::string inventories;
    float health, oxygen;
    int frames;
    const char* corruptFile;  // the file written over data.json, or none
  };
  // clang-format off
  const Case cases[] = {
      {"the setting off",    false, KeptInventories(), 63, 40,   3, nullptr},
      // Health 1 and no oxygen: the player suffocates at the first oxygen step, two seconds in.
      {"a death",            true,  KeptInventories(),  1,  0, 200, nullptr},
      {"an unreadable record", true, R"({"items":"many"})", 63, 40, 3, nullptr},
      {"an unreadable data.json", true, KeptInventories(), 63, 40, 3, "{\"first\": fals"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(data());
    SeedCarry(c.keepCarried, c.inventories, c.health, c.oxygen);
    if (c.corruptFile) std::ofstream(data() / "data.json") << c.corruptFile;
    ExpectStartedEmpty(Run(c.frames), c.name);
    // Nor does the run after it (which finds what the first one ended with, if anything).
    const json next = Run(3);
    ExpectStartedEmpty(next, c.name);
    EXPECT_EQ(next["player"]["health"], 100) << c.name;
    EXPECT_EQ(next["player"]["oxygen"], 50) << c.name;
  }
}

TEST_F(CarryTest, UnreadableKeptDataIsKeptAsideAndSaidInTheLog) {
  SeedCarry(true, R"({"items":"many"})");
  Run(3);
  EXPECT_EQ(Prefs()["GameData3.corrupt-1"], R"({"items":"many"})");
  EXPECT_NE(
      Log().find(R"(the text under "GameData3" is not a record. Kept it as "GameData3.corrupt-1"; starting empty.)"),
      std::string::npos)
      << Log();

  std::filesystem::remove_all(data());
  SeedCarry(true, KeptInventories());
  std::ofstream(data() / "data.json") << "{\"first\": fals";
  Run(3);
  EXPECT_TRUE(std::filesystem::exists(data() / "data.json.corrupt-1"));
  EXPECT_NE(Log().find("starting empty."), std::string::npos) << Log();
}

}  // namespace
}  // namespace regolith
