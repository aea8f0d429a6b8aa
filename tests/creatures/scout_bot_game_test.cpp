// The scout bot in the real game scene: it drives the whole circuit around the home, searching
// at every beacon, and the player opens what it found with the use button, like any container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bot_placement.h"
#include "content/game_home_fixture.h"
#include "content/state_dump.h"
#include "core/ui/button_finder.h"
#include "creatures/bot_controller.h"
#include "items/inv_manager.h"
#include "items/invent.h"
#include "player/interactable.h"

namespace regolith {
namespace {

class ScoutBotGameTest : public game_home::GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    SceneObject* o = scene->Find("ScoutBot");
    ASSERT_TRUE(o);
    bot = o->GetComponent<BotController>();
    ASSERT_TRUE(bot);
  }
  // Taps a button as a player would, through the event system.
  void Press(const std::string& path) {
    const ButtonLocation at = ButtonFinder::Locate(path);
    ASSERT_TRUE(at.screenPoint) << path << ": " << at.note;
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(InputEvent::PointerDown(*at.screenPoint, 0, true));
    Step();
    input->Push(InputEvent::PointerUp(*at.screenPoint, 0, true));
    Step();
  }
  int LootUnits(const std::string& name) const {
    int n = 0;
    for (const ItemPtr& item : bot->GetComponent<LootInventory>()->invent->items)
      if (item && item->name == name) n += item->countInSlot;
    return n;
  }
  BotController* bot = nullptr;
};

TEST_F(ScoutBotGameTest, DrivesItsCircuitSearchingAtEveryBeaconAndThePlayerOpensWhatItFound) {
  const std::vector<Vec3>& circuit = BotCircuit();
  ASSERT_EQ(bot->destinations.size(), circuit.size()) << "every beacon is a waypoint";
  // Searches begin at each beacon in turn and then at the first again.
  std::vector<int> searchedAt;
  bool wasSearching = false;
  for (int frame = 0; frame < 60 * 150 && searchedAt.size() <= circuit.size(); ++frame) {
    Step();
    const bool searching = bot->state() == BotController::State::Searching;
    if (searching && !wasSearching) {
      const Vec3 at = bot->transform().position();
      int beacon = -1;
      for (size_t i = 0; i < circuit.size(); ++i)
        if (Vec3::Distance(Vec3(at.x, 0, at.z), circuit[i]) < 0.6f) beacon = static_cast<int>(i);
      searchedAt.push_back(beacon);
    }
    wasSearching = searching;
  }
  EXPECT_EQ(searchedAt, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(LootUnits("Metall"), static_cast<int>(circuit.size())) << "one find at each beacon";
  // The state dump tells the same.
  const nlohmann::ordered_json bots = DumpGameState(*scene)["bots"];
  ASSERT_EQ(bots.size(), 1u);
  EXPECT_EQ(bots[0]["name"], "ScoutBot");
  EXPECT_EQ(bots[0]["state"], "Searching");
  EXPECT_EQ(bots[0]["waypoint"], 0);
  EXPECT_EQ(bots[0]["lootItems"], static_cast<int>(circuit.size()));

  // The player walks up to it (it waits while the player is near) and opens it.
  const Vec3 botAt = bot->transform().position();
  Place(botAt + (Vec3(6.75f, 0, -29) - botAt).normalized() * 1.6f, 0.3f);
  ASSERT_TRUE(bot->GetComponent<LootInventory>()->isInRange);
  Press("UseButton");
  Invent* loot = bot->GetComponent<LootInventory>()->invent.get();
  bool opened = false;
  for (int i = 0; i < 8 * 60 && !opened; ++i) {
    Step();
    opened = InvManager::instance->GetInvent(kLootInventory) == loot;
  }
  ASSERT_TRUE(opened) << "the use button opens the bot's loot";
  InvManager::instance->GetAllLoot();
  int taken = 0;
  for (const ItemPtr& item : InvManager::instance->GetInvent(kPlayerInventory)->items)
    if (item && item->name == "Metall") taken += item->countInSlot;
  EXPECT_GE(taken, static_cast<int>(circuit.size()));
}

}  // namespace
}  // namespace regolith
