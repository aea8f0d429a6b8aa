// A worm of the real game scene as the player meets it: walked up to, it bursts out of the
// ground and strikes; run away from, it sinks back; hit, it dies. The state dump lists the worms.
#include <gtest/gtest.h>

#include <string>

#include "content/game_home_fixture.h"
#include "content/state_dump.h"
#include "creatures/worm.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"

namespace regolith {
namespace {

// Runs the worm called "Worm 1" through the full game scene, with the player placed or walked at
// measured distances from it. The fixture looks the worm up after the base set-up; a failed lookup
// there is fatal, so no test body runs with a null root. The tests then step the game and read the
// results from the worm's state, the captured log and the state dump.
class WormInGameTest : public game_home::GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    SceneObject* worms = scene->Find("Worms");
    ASSERT_NE(worms, nullptr);
    root = worms->FindChild("Worm 1");
    ASSERT_NE(root, nullptr);
    worm = root->GetComponent<worm_control>();
    playerStats = player->GetComponent<PlayerStats>();
  }
  // Counts over the whole log so far, so a check for new hits has to compare two readings.
  int PlayerHits() const { return log->sink().Count("Damage number: -25"); }
  float FlatDistanceToWorm() const {
    Vec3 d = player->position() - root->position();
    d.y = 0;
    return d.magnitude();
  }

  SceneObject* root = nullptr;
  worm_control* worm = nullptr;
  PlayerStats* playerStats = nullptr;
};

TEST_F(WormInGameTest, BurstsOutAsThePlayerComesStrikesAndSinksWhenThePlayerRunsOff) {
  const Vec3 at = root->position();
  Place(at + Vec3(14, 0, 0));
  EXPECT_EQ(worm->state, wormStates::hidden);
  EXPECT_FALSE(worm->Worm->activeSelf());

  // Eleven units at 5 a second: the walk starts 14 away and ends about 3 away.
  Walk(Vec3(-5, 0, 0), 11 / 5.0f);  // up to about three units from it
  ASSERT_LT(FlatDistanceToWorm(), 5);
  EXPECT_EQ(worm->state, wormStates::spawned);
  EXPECT_TRUE(worm->Worm->activeSelf());

  const float before = playerStats->currentHealth;
  // Waits up to 12 seconds but stops at the first hit, since the moment of a strike varies.
  for (int i = 0; i < 60 * 12 && PlayerHits() == 0; ++i) Step();
  EXPECT_GE(PlayerHits(), 1) << "a strike reaches the player";
  EXPECT_LT(playerStats->currentHealth, before - 20);
  const nlohmann::ordered_json sounds = DumpGameState(*scene)["soundsPlayed"];
  EXPECT_EQ(sounds.value("WormBurst", 0), 1) << "the ground breaks open";
  EXPECT_GE(sounds.value("WormStrike", 0), 1);

  // 25 units back out, from about 3 to about 28 away. The state turns hidden first; the body goes
  // later, when the sinking ends.
  Walk(Vec3(5, 0, 0), 5);
  ASSERT_GT(FlatDistanceToWorm(), 21);
  EXPECT_EQ(worm->state, wormStates::hidden);
  Seconds(2);
  EXPECT_FALSE(worm->Worm->activeSelf()) << "back in the ground";
  EXPECT_TRUE(log->sink().Contains("HIDE"));
}

TEST_F(WormInGameTest, DiesToHitsAndHurtsNoMore) {
  const Vec3 at = root->position();
  Place(at + Vec3(3, 0, 0));
  Seconds(1.5f);
  ASSERT_EQ(worm->state, wormStates::spawned);
  auto* stats = root->GetComponent<EnemyStatsWorm>();
  EXPECT_TRUE(root->GetComponent<EnemySampleWorm>()->isInRange) << "the attack button lights";
  // At 60 health three hits of 20 are enough; the pauses let the worm react between them.
  while (!stats->dead) {
    stats->TakeDamage(20);
    Seconds(0.7f);
  }
  EXPECT_EQ(worm->state, wormStates::dead);
  Seconds(1.5f);
  EXPECT_TRUE(worm->animator->GetCurrentStateInfo().IsName("worm_death"));
  EXPECT_TRUE(root->GetComponent<LootInventory>()->enabled());

  const int hits = PlayerHits();
  // Longer than the seven seconds that may pass between two strikes of a living worm.
  Seconds(8);
  EXPECT_EQ(PlayerHits(), hits);
  EXPECT_TRUE(worm->Worm->activeSelf()) << "the body lies where it fell";
}

TEST_F(WormInGameTest, TheStateDumpListsTheWorms) {
  Place(root->position() + Vec3(4, 0, 0));
  Step();
  const nlohmann::ordered_json state = DumpGameState(*scene);
  ASSERT_TRUE(state["creatures"].is_array());
  // Counted so that the checks in the loop cannot pass on an empty list.
  int worms = 0;
  for (const auto& c : state["creatures"]) {
    if (c["kind"] != "worm") continue;
    ++worms;
    EXPECT_TRUE(c.contains("position"));
    EXPECT_EQ(c["health"], 60);
    EXPECT_EQ(c["dead"], false);
    EXPECT_EQ(c["state"], c["name"] == "Worm 1" ? "spawned" : "hidden") << c["name"];
  }
  EXPECT_EQ(worms, 3);
}

}  // namespace
}  // namespace regolith
