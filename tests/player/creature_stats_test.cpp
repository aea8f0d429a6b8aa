// Creature stats: hits and the one death, the loot the body becomes, the range sensors that wake
// a chase, the worm's reactions, the simple brains and the roster defences aim from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/navigation/nav_agent.h"
#include "player/character_combat.h"
#include "player/creature_stats.h"
#include "player_scene.h"

namespace regolith::player_test {
namespace {

// Records what reaches a creature's chase and worm controller, in order.
std::vector<std::string>* gJournal = nullptr;

struct FakeChase : CreatureChase {
  void StartFollow() override { gJournal->push_back("follow"); }
};
struct FakeWorm : WormReactions {
  void Damage() override { gJournal->push_back("damage"); }
  void Die() override { gJournal->push_back("die"); }
};

class CreatureStatsTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    PlayerScene::TearDown();
    gJournal = nullptr;
  }
  // A sleeping ground creature 10 units from the player: stats, sensor, chase, hidden loot.
  EnemyStats* Creature(const char* name = "Walker") {
    SceneObject* o = scene->CreateObject(name);
    o->SetTag(kEnemyTag);
    o->SetPosition(Vec3(10, 0, 0));
    auto* s = o->AddComponent<EnemyStats>();
    s->maxHealth = s->currentHealth = 50;
    o->AddComponent<EnemySample>()->radius = 3;
    o->AddComponent<FakeChase>();
    o->AddComponent<LootInventory>()->SetEnabled(false);
    Step();
    return s;
  }
  std::vector<std::string> journal;
};

TEST_F(CreatureStatsTest, SurvivingHitsWakeTheChaseAndTheKillingHitDiesOnce) {
  EnemyStats* s = Creature();
  s->armor.baseValue = 5;
  s->onHit.Add(s->GetComponent<FakeChase>(), &FakeChase::StartFollow);  // as the chase does
  s->TakeDamage(3);                                                     // all taken by armour: no loss, still a hit
  EXPECT_FLOAT_EQ(s->currentHealth, 50);
  s->TakeDamage(25);
  EXPECT_FLOAT_EQ(s->currentHealth, 30);
  EXPECT_EQ(journal, (std::vector<std::string>{"follow", "follow"}));
  auto* loot = s->GetComponent<LootInventory>();
  EXPECT_FALSE(loot->enabled());

  s->TakeDamage(40);  // the kill
  EXPECT_TRUE(s->dead);
  EXPECT_EQ(journal.size(), 2u) << "the killing hit wakes nothing";
  EXPECT_TRUE(s->onHit.empty());
  EXPECT_TRUE(loot->enabled()) << "the body is a loot container now";
  EXPECT_EQ(Events("enemyKill"), 1);

  s->TakeDamage(40);  // a dead body: health falls further, nothing else
  EXPECT_FLOAT_EQ(s->currentHealth, -40);
  EXPECT_EQ(Events("enemyKill"), 1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(CreatureStatsTest, SensorEntersRangeWakesTheChaseAndLeavingOnlyRemoves) {
  EnemyStats* s = Creature();
  auto* sensor = s->GetComponent<EnemySample>();
  EXPECT_EQ(sensor->stats.get(), s);

  player->SetPosition(Vec3(8, 0, 0));
  Step();
  ASSERT_EQ(interactions->enemies.size(), 1u);
  EXPECT_EQ(interactions->enemies[0].get(), sensor);
  EXPECT_TRUE(interactions->inters.empty()) << "a sensor is no usable thing";
  EXPECT_EQ(journal, (std::vector<std::string>{"follow"}));

  player->SetPosition(Vec3(0, 0, 0));
  Step();
  EXPECT_TRUE(interactions->enemies.empty());
  EXPECT_EQ(journal.size(), 1u);

  s->Die();
  player->SetPosition(Vec3(8, 0, 0));
  Step();
  EXPECT_TRUE(interactions->enemies.empty()) << "a dead creature is not entered";
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(CreatureStatsTest, WormFlinchesOnEveryHitTheKillingOneAfterItsDeath) {
  SceneObject* o = scene->CreateObject("Worm");
  auto* s = o->AddComponent<EnemyStatsWorm>();
  s->maxHealth = s->currentHealth = 20;
  o->AddComponent<FakeWorm>();
  Step();
  s->TakeDamage(5);
  s->TakeDamage(30);
  s->Die();  // a second death is ignored
  EXPECT_EQ(journal, (std::vector<std::string>{"damage", "die", "damage"}));
  EXPECT_EQ(Events("enemyKill"), 1);
}

TEST_F(CreatureStatsTest, ControllerBlowReachesStoppingDistancePlusHalf) {
  struct Case {
    float distance;
    bool hits;
  };
  for (const Case c : {Case{1.5f, true}, Case{1.51f, false}}) {
    SceneObject* o = scene->CreateObject("Brute");
    o->SetPosition(Vec3(c.distance, 0, 0));
    auto* agent = o->AddComponent<NavAgent>();
    agent->stoppingDistance = 1;
    auto* brain = o->AddComponent<EnemyController>();
    Step();
    const float before = stats->currentHealth;
    o->SendMessage("Hit");  // the attack clip's event
    EXPECT_FLOAT_EQ(before - stats->currentHealth, c.hits ? 10 : 0) << c.distance;
    (void)brain;
    scene->DestroyImmediate(o);
  }
}

TEST_F(CreatureStatsTest, CombatAttacksAtItsRateAndItsBlowLandsLater) {
  SceneObject* o = scene->CreateObject("Fighter");
  auto* own = o->AddComponent<CharacterStats>();
  own->damage.baseValue = 7;
  auto* combat = o->AddComponent<CharacterCombat>();
  combat->attackSpeed = 2;
  combat->Attack(stats);  // before any frame: the countdown 0 is not below 0
  Step();
  const float full = stats->currentHealth;
  int attacks = 0;
  combat->OnAttack.Add(o->AddComponent<Counter>(), &Counter::Count);
  for (int frame = 0; frame < 60; ++frame) {  // one second, trying every frame
    combat->Attack(stats);
    Step();
  }
  attacks = o->GetComponent<Counter>()->n;
  EXPECT_EQ(attacks, 2);
  EXPECT_TRUE(combat->inCombat);
  // The blows land 0.6 s after their attacks: the second one has not landed yet.
  EXPECT_FLOAT_EQ(full - stats->currentHealth, 7);
}

TEST_F(CreatureStatsTest, RosterFollowsActiveTaggedCreatures) {
  EnemyStats* a = Creature("A");
  EnemyStats* b = Creature("B");
  SceneObject* untagged = scene->CreateObject("Rock");
  untagged->AddComponent<EnemyStats>();
  Step();
  CreatureRoster& roster = CreatureRoster::Of(*scene);
  ASSERT_EQ(roster.creatures.size(), 2u);
  const uint64_t revision = roster.revision;
  a->gameObject().SetActive(false);
  ASSERT_EQ(roster.creatures.size(), 1u);
  EXPECT_EQ(roster.creatures[0].get(), b);
  a->gameObject().SetActive(true);
  EXPECT_EQ(roster.creatures.back().get(), a) << "in the order they became active";
  EXPECT_GT(roster.revision, revision);
}

}  // namespace
}  // namespace regolith::player_test
