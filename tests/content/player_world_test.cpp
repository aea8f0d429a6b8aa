// The player in the real game scene: survival inside and outside a finished room of the home,
// death and the restart that brings the home back, and the things lying around the home.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analytics/recording_clients.h"
#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "core/navigation/nav_mesh_hit.h"
#include "creatures/bot_controller.h"
#include "items/inv_manager.h"
#include "items/invent.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"

namespace regolith::game_home {
namespace {

const Vec3 kWakePoint(6.75f, 0, -29);

class PlayerWorldTest : public GameHomeTest {
 protected:
  PlayerStats& stats() const { return *PlayerManager::instance->pStats; }
  PlayerManager& manager() const { return *PlayerManager::instance; }
  // How many events called `name` the event tracker got.
  int Events(const std::string& name) const {
    int n = 0;
    for (const AnalyticsCall& c : analytics->calls)
      if (c.service == AnalyticsService::EventTracker && c.kind == AnalyticsCall::Kind::Event && c.event == name) ++n;
    return n;
  }
  ScopedRecordingAnalytics analytics;
  // The inside of the one-cell room built at cell (1, 1): a finished building.
  void BuildFinishedRoom() {
    BuildRoom(0, {Vec2(1, 1)});
    ShowWholeHouse();
    ASSERT_TRUE(home().fl[0].Get(Vec2(1, 1))->building->isolated());
  }
  // Puts the player at `at` and holds it there (standing) for `seconds`.
  void StandFor(const Vec3& at, float seconds) {
    Place(at, 0.05f);
    manager().oxygenTimer = manager().energyTimer = manager().hpTimer = 0;
    Seconds(seconds);
  }
};

TEST_F(PlayerWorldTest, TheHomeKnowsWhereItsFinishedRoomsAre) {
  EXPECT_FALSE(home().IsInsideFinishedBuilding(CellCentre(1, 1)));
  BuildRoom(0, {Vec2(1, 1), Vec2(2, 1)});
  ShowWholeHouse();
  EXPECT_TRUE(home().IsInsideFinishedBuilding(CellCentre(1, 1) + Vec3(0, 0.15f, 0)));
  EXPECT_TRUE(home().IsInsideFinishedBuilding(CellCentre(2, 1) + Vec3(2, 0.15f, -2)));
  EXPECT_FALSE(home().IsInsideFinishedBuilding(CellCentre(0, 1)));  // a plot cell outside the room
  EXPECT_FALSE(home().IsInsideFinishedBuilding(CellCentre(1, 1, 1) + Vec3(0, 0.15f, 0)));  // no room above
  EXPECT_FALSE(home().IsInsideFinishedBuilding(kWakePoint));
}

struct SurvivalCase {
  const char* name;
  bool inside;
  float health, oxygen;  // at the start
  float seconds;         // standing still
  float healthAfter, oxygenAfter;
  friend void PrintTo(const SurvivalCase& c, std::ostream* os) { *os << c.name; }
};

class SurvivalTest : public PlayerWorldTest, public ::testing::WithParamInterface<SurvivalCase> {};

// Default intervals: oxygen every 2 s (-1 outside, +5 inside), health every 7 s outside and 3 s
// inside (+1), suffocation -1 health every oxygen interval at oxygen 0.
TEST_P(SurvivalTest, OxygenAndHealthFollowWhereThePlayerStands) {
  const SurvivalCase& c = GetParam();
  if (c.inside) BuildFinishedRoom();
  stats().currentHealth = c.health;
  stats().currentOxygen = c.oxygen;
  StandFor(c.inside ? CellCentre(1, 1) + Vec3(0, 0.2f, 0) : kWakePoint, c.seconds);
  EXPECT_EQ(manager().playerInside(), c.inside);
  EXPECT_FLOAT_EQ(stats().currentHealth, c.healthAfter);
  EXPECT_FLOAT_EQ(stats().currentOxygen, c.oxygenAfter);
  EXPECT_FLOAT_EQ(stats().currentEnergy, 100);  // standing at full energy
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SurvivalTest, ::testing::Values(
    SurvivalCase{"OutsideOxygenFalls",        false, 100, 50, 4.1f, 100, 48},
    SurvivalCase{"InsideOxygenRises",         true,  100, 50, 4.1f, 100, 60},
    SurvivalCase{"InsideOxygenStopsAtMax",    true,  100, 97, 4.1f, 100, 100},
    SurvivalCase{"OutsideHealthSlowly",       false, 90,  50, 7.1f, 91,  47},
    SurvivalCase{"InsideHealthQuickly",       true,  90,  50, 6.1f, 92,  65},
    SurvivalCase{"NoOxygenNoRegeneration",    false, 90,  1,  7.1f, 88,  0},
    SurvivalCase{"InsideBreathesAgain",       true,  90,  0,  2.1f, 90,  5}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlayerWorldTest, SuffocationKillsAndTheSceneRestartsWithTheHome) {
  BuildFinishedRoom();
  const int loads = scene->loadCount();
  stats().currentHealth = 1;
  stats().currentOxygen = 0;
  StandFor(kWakePoint, 2.1f);
  ASSERT_EQ(scene->loadCount(), loads + 1) << "death reloads the scene";
  EXPECT_TRUE((*log)->Contains("Player died"));
  Step(2);
  // Everything starts again from the scene's first state; the home is read back from its file.
  EXPECT_FLOAT_EQ(stats().currentHealth, 100);
  EXPECT_FLOAT_EQ(stats().currentOxygen, 50);
  EXPECT_FALSE(stats().dead);
  ASSERT_TRUE(home().fl[0].Get(Vec2(1, 1)));
  EXPECT_EQ(home().fl[0].Get(Vec2(1, 1))->state, piece_state::kBuilt);
  EXPECT_TRUE(home().fl[0].Get(Vec2(1, 1))->building->isolated());
}

// --- the things around the home

bool OnThePlot(const Vec3& p) { return p.x > -5 && p.x < 18.5f && p.z > -28.5f && p.z < -5.5f; }
bool AtTheDigger(const Vec3& p) { return Vec3::Distance(Vec3(p.x, 0, p.z), Vec3(10, 0, 14)) < 8; }

TEST_F(PlayerWorldTest, ThingsAroundTheHomeAreVariedAndWithinReach) {
  std::set<std::string> pickupItems, crateContents, rockResources;
  int pickups = 0, crates = 0, rocks = 0;
  auto* nav = scene->GetSystem<NavMeshSystem>();
  for (Interactable* thing : scene->FindObjectsOfType<Interactable>()) {
    // A scout bot's container drives around with it (and a creature's sensor follows the
    // creature): neither is a thing lying around.
    if (thing->GetComponent<BotController>() || thing->gameObject().CompareTag(kEnemyTag)) continue;
    const Vec3 at = thing->transform().position();
    const std::string name = thing->gameObject().name;
    EXPECT_FALSE(OnThePlot(at)) << name;
    EXPECT_FALSE(AtTheDigger(at)) << name;
    // The player can walk to where it is in range.
    NavMeshHit hit;
    ASSERT_TRUE(nav->SamplePosition(at, hit, thing->radius)) << name;
    EXPECT_LT(Vec3::Distance(hit.position, at), thing->radius - kPlayerRadius) << name;
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->CalculatePath(kWakePoint, hit.position, corners)) << name;
    EXPECT_LT(Vec3::Distance(corners.back(), hit.position), 0.1f) << name;

    if (auto* pickup = dynamic_cast<Pickup*>(thing)) {
      ++pickups;
      ASSERT_TRUE(pickup->item) << name;
      pickupItems.insert(pickup->item->name);
    } else if (auto* crate = dynamic_cast<LootInventory*>(thing)) {
      ++crates;
      ASSERT_TRUE(crate->invent) << name;
      std::string contents;
      for (const ItemPtr& item : crate->invent->items)
        if (item) contents += item->name + " ";
      EXPECT_FALSE(contents.empty()) << name;
      crateContents.insert(contents);
    } else if (auto* rock = dynamic_cast<PickupMine*>(thing)) {
      ++rocks;
      ASSERT_TRUE(rock->item) << name;
      rockResources.insert(rock->item->name);
      EXPECT_EQ(rock->iterations, 3);
    }
  }
  EXPECT_GE(pickups, 6);
  EXPECT_EQ(pickupItems.size(), static_cast<size_t>(pickups)) << "every pickup a different item";
  EXPECT_EQ(crates, 3);
  EXPECT_EQ(crateContents.size(), 3u) << "each crate holds something else";
  EXPECT_EQ(rocks, 4);
  EXPECT_EQ(rockResources, (std::set<std::string>{"Crystall", "Metall"}));
}

TEST_F(PlayerWorldTest, ThePickIsInUseRangeWhereThePlayerWakes) {
  ASSERT_TRUE(Vec3::Distance(player->position(), kWakePoint) < 0.5f);
  const auto& inRange = PlayerInteractions::instance->inters;
  ASSERT_EQ(inRange.size(), 1u);
  auto* pick = dynamic_cast<Pickup*>(inRange[0].get());
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->item->name, "Picker");
}

// --- the use flow end to end: the use action walks the player there by navigation, the pose's
// clip events do the work

class UseFlowTest : public PlayerWorldTest {
 protected:
  // Stands the player `distance` short of `thing`, on the side toward the wake-up point.
  void StandBy(const Interactable& thing, float distance) {
    const Vec3 at = thing.transform().position();
    const Vec3 back = Vec3(kWakePoint.x - at.x, 0, kWakePoint.z - at.z).normalized();
    Place(at + back * distance, 0.2f);
  }
  int Units(const std::string& name) const {
    int n = 0;
    for (const ItemPtr& item : InvManager::instance->GetInvent(kPlayerInventory)->items)
      if (item && item->name == name) n += item->countInSlot;
    return n;
  }
};

TEST_F(UseFlowTest, ThePlayerWalksToThePickAndTakesIt) {
  Ref<Pickup> pick = Thing<Pickup>("Pickup Picker");
  ASSERT_TRUE(pick);
  const Vec3 from = player->position();
  PressUse();
  EXPECT_EQ(movement->moveType, MoveTypes::navigation);
  ASSERT_TRUE(StepUntil([&] { return !pick; }, 8)) << "the pick is taken and leaves the world";
  EXPECT_TRUE(InvManager::instance->HasPickInBackpack());
  EXPECT_GT(Vec3::Distance(player->position(), from), 0.3f) << "the player walked to it";
  EXPECT_TRUE(StepUntil([&] { return movement->moveType == MoveTypes::joystickForward; }, 2));
  EXPECT_TRUE(PlayerInteractions::instance->inters.empty());
}

TEST_F(UseFlowTest, ACrateOpensInTheLootViewAndGivesItsItems) {
  auto* crate = Thing<LootInventory>("Supply crate");
  ASSERT_TRUE(crate);
  StandBy(*crate, 2);
  ASSERT_TRUE(crate->isInRange);
  PressUse();
  ASSERT_TRUE(StepUntil([&] { return InvManager::instance->GetInvent(kLootInventory) == crate->invent.get(); }, 8));
  EXPECT_EQ(Events("exploration"), 1);
  Seconds(0.6f);
  EXPECT_NE(crate->gameObject().FindChild("Lid")->localRotation(), Quat::identity()) << "the lid is open";
  InvManager::instance->GetAllLoot();
  EXPECT_EQ(Units("Metall"), 6);
  EXPECT_EQ(Units("Oxygen"), 2);
  EXPECT_EQ(Units("Food"), 1);
  EXPECT_FALSE(InvManager::instance->IsLootEmpty());
}

TEST_F(UseFlowTest, MiningWithoutThePickTellsThePlayer) {
  auto* rock = Thing<PickupMine>("Metall rock");
  ASSERT_TRUE(rock);
  StandBy(*rock, 2.5f);
  PressUse();
  ASSERT_TRUE(StepUntil([&] { return (*log)->Contains("Сообщение о кирке"); }, 8));
  Step(2);
  EXPECT_TRUE((*log)->Contains("Notice: You need a pick"));
  EXPECT_EQ(Events("miningStart"), 0);
  Seconds(3);
  EXPECT_EQ(rock->iterations, 3) << "no swing";
}

TEST_F(UseFlowTest, MiningWithThePickYieldsOnTheFourthSwing) {
  InvManager::instance->AddToInventory(MakeItem("Picker"), kPlayerInventory);
  Ref<PickupMine> rock = Thing<PickupMine>("Metall rock");
  ASSERT_TRUE(rock);
  StandBy(*rock, 2.5f);
  PressUse();
  ASSERT_TRUE(StepUntil([&] { return Events("miningStart") == 1; }, 8));
  ASSERT_TRUE(StepUntil([&] { return !rock; }, 20)) << "the rock is spent";
  EXPECT_EQ(Units("Metall"), 5);
  EXPECT_FALSE(movement->pick->activeSelf()) << "the pick goes back";
}

}  // namespace
}  // namespace regolith::game_home
