// Character stats: the damage and death steps, stat modifiers, the equipment check and the
// survival values' changes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player/damage_number.h"
#include "player/interactable.h"
#include "player_scene.h"

namespace regolith::player_test {
namespace {

TEST(StatTest, ModifiersAddInOrderAndLeaveOneAtATime) {
  Stat s;
  s.baseValue = 10;
  s.AddModifier(5);
  s.AddModifier(0);  // never entered
  s.AddModifier(5);
  s.AddModifier(-2.5f);
  EXPECT_EQ(s.modifiers, (std::vector<float>{5, 5, -2.5f}));
  EXPECT_FLOAT_EQ(s.GetValue(), 17.5f);
  s.RemoveModifier(5);  // exactly one of two equal entries
  s.RemoveModifier(7);  // not in the list: nothing happens
  s.RemoveModifier(0);
  EXPECT_EQ(s.modifiers, (std::vector<float>{5, -2.5f}));
}

TEST(DamageTextTest, GeneralFloatForm) {
  EXPECT_EQ(DamageText(20), "-20");
  EXPECT_EQ(DamageText(12.5f), "-12.5");
  EXPECT_EQ(DamageText(0), "-0");
}

struct HitCase {
  const char* name;
  float health;
  float armor;
  float hit;
  float healthAfter;
  const char* shown;
  bool dies;
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class DamageStepTest : public PlayerScene, public ::testing::WithParamInterface<HitCase> {};

// A creature's stats: the death step reports a kill by name.
TEST_P(DamageStepTest, ArmourHealthNumberAndDeath) {
  const HitCase& c = GetParam();
  auto* creature = Place<CharacterStats>("Worm", Vec3(3, 0, 0));
  creature->currentHealth = c.health;
  creature->armor.baseValue = c.armor;
  log->Clear();
  creature->TakeDamage(c.hit);
  EXPECT_FLOAT_EQ(creature->currentHealth, c.healthAfter);
  EXPECT_EQ(log->Count(std::string("Damage number: ") + c.shown), 1);
  EXPECT_EQ(creature->dead, c.dies);
  EXPECT_EQ(Events("enemyKill"), c.dies ? 1 : 0);
  if (c.dies) {
    EXPECT_EQ(analytics->TrackedValues("enemyKill", "enemy"), std::vector<std::string>{"Worm"});
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Hits, DamageStepTest, ::testing::Values(
    HitCase{"PlainHit",              100, 0,  20,   80,   "-20",   false},
    HitCase{"ArmourTakesPart",       100, 5,  17.5, 87.5, "-12.5", false},
    HitCase{"ArmourTakesAll",        100, 30, 20,   100,  "-0",    false},
    HitCase{"ArmourOnDeadCharacter", 0,   30, 20,   0,    "-0",    true},
    HitCase{"ExactlyToZero",         10,  0,  10,   0,    "-10",   true},
    HitCase{"PastZero",              10,  0,  25,   -15,  "-25",   true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlayerScene, AHitOnACreatureTellsWhoFollowsItsHealth) {
  auto* creature = Place<CharacterStats>("Worm", Vec3(3, 0, 0));
  auto* sensor = creature->gameObject().AddComponent<Interactable>();
  Counter& followers = Count(sensor->onEnemyHPChange);
  creature->TakeDamage(10);
  creature->TakeDamage(200);  // the dying hit too
  EXPECT_EQ(followers.n, 2);
}

TEST_F(PlayerScene, EveryHitAtZeroRunsThePlayersDeathAgain) {
  Counter& hpChanges = Count(stats->onHPChange);
  Counter& barUpdates = Count(stats->onBarsUpdate);

  stats->TakeDamage(150);
  stats->TakeDamage(10);
  EXPECT_TRUE(stats->dead);
  EXPECT_FLOAT_EQ(stats->currentHealth, -60);
  EXPECT_EQ(Events("gameOver"), 2);
  EXPECT_EQ(Events("enemyKill"), 0);
  EXPECT_EQ(hpChanges.n, 2);
  EXPECT_EQ(barUpdates.n, 2);
  EXPECT_TRUE(scene->reloadRequested());
  EXPECT_EQ(log->Count("Player died"), 2);
}

TEST_F(PlayerScene, OxygenAndEnergyChangeDownToZeroAndUpWithoutLimit) {
  EXPECT_FLOAT_EQ(stats->currentOxygen, 50);
  EXPECT_FLOAT_EQ(stats->currentEnergy, 100);
  stats->ChangeOxygenBy(100);
  EXPECT_FLOAT_EQ(stats->currentOxygen, 0);
  stats->currentOxygen = 50;
  stats->ChangeOxygenBy(-80);
  EXPECT_FLOAT_EQ(stats->currentOxygen, 130);
  stats->ChangeEnergyBy(30);
  EXPECT_FLOAT_EQ(stats->currentEnergy, 70);
  stats->ChangeEnergyBy(100);
  EXPECT_FLOAT_EQ(stats->currentEnergy, 0);
}

TEST_F(PlayerScene, HealthRisesToItsMaximumAndDiesAtZero) {
  stats->currentHealth = 99.5f;
  stats->ChangeHealthBy(1);
  EXPECT_FLOAT_EQ(stats->currentHealth, 100);
  stats->ChangeHealthBy(1);
  EXPECT_FLOAT_EQ(stats->currentHealth, 100);
  stats->currentHealth = 1;
  stats->ChangeHealthBy(-1);
  EXPECT_TRUE(stats->dead);
  EXPECT_EQ(Events("gameOver"), 1);
  EXPECT_TRUE(scene->reloadRequested());
}

// Without a home the player is outside: energy by walking or standing (every 2 s), oxygen down.
TEST_F(PlayerScene, EnergyFallsWhileWalkingAndComesBackStanding) {
  stats->currentEnergy = 90;
  for (int frame = 0; frame < 123; ++frame) {
    player->SetPosition(player->position() + Vec3(0.05f, 0, 0));  // 3 units a second
    Step();
  }
  EXPECT_TRUE(PlayerManager::instance->playerWalking());
  EXPECT_FLOAT_EQ(stats->currentEnergy, 89);
  Step(120);
  EXPECT_FALSE(PlayerManager::instance->playerWalking());
  EXPECT_FLOAT_EQ(stats->currentEnergy, 90);
  EXPECT_FLOAT_EQ(stats->currentOxygen, 48);
}

// The settings screen's survival drain off: walking and staying outside cost nothing, even at
// none left (no suffocation), while standing still gains energy and hits hurt as before.
TEST_F(PlayerScene, WithoutSurvivalDrainOxygenAndEnergyNeverFallAndHitsStillHurt) {
  PlayerManager::instance->survivalDrain = false;
  stats->currentEnergy = 90;
  stats->currentOxygen = 0;
  for (int frame = 0; frame < 243; ++frame) {
    player->SetPosition(player->position() + Vec3(0.05f, 0, 0));
    Step();
  }
  EXPECT_FLOAT_EQ(stats->currentEnergy, 90);
  EXPECT_FLOAT_EQ(stats->currentOxygen, 0);
  EXPECT_FLOAT_EQ(stats->currentHealth, 100);
  Step(130);
  EXPECT_FLOAT_EQ(stats->currentEnergy, 91);
  stats->TakeDamage(20);
  EXPECT_FLOAT_EQ(stats->currentHealth, 80);
}

TEST_F(PlayerScene, EveryIntervalAndAmountIsASetting) {
  PlayerManager& m = *PlayerManager::instance;
  m.oxygenDecreaseInterval = 0.5f;
  m.oxygenLoss = 10;
  m.energyDecreaseInterval = 100;
  m.hpEncreaseIntervalLow = 100;
  Step(31);  // 0.52 s
  EXPECT_FLOAT_EQ(stats->currentOxygen, 40);
}

// --- the equipment check

std::shared_ptr<Equipment> MakeGear(const char* name, EquipmentSlot slot, int armor, int damage = 0,
                                    WeaponAttackType attack = WeaponAttackType::None) {
  auto e = std::make_shared<Equipment>();
  e->name = name;
  e->equipSlot = slot;
  e->armorModifier = armor;
  e->damageModifier = damage;
  e->attackType = attack;
  e->attackDistance = attack == WeaponAttackType::None ? 0 : 8;
  return e;
}

class EquipmentCheckTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    updates = &Count(stats->onStatsUpdate).n;
  }
  // Puts `item` into equipment slot `i` (or empties it) and announces the change.
  void Wear(int i, ItemPtr item) {
    Inventory(kEquipmentInventory).items[static_cast<size_t>(i)] = std::move(item);
    manager->FireChanged();
  }
  int* updates = nullptr;
};

TEST_F(EquipmentCheckTest, WornItemsBecomeModifiersAndTheWeaponItsNumber) {
  Wear(0, MakeGear("Helmet", EquipmentSlot::Head, 3));
  EXPECT_FLOAT_EQ(stats->armor.GetValue(), 3);
  EXPECT_EQ(stats->weaponNum, -1);
  EXPECT_EQ(*updates, 1);

  auto pistol = MakeGear("Pistol", EquipmentSlot::Weap, 0, 12, WeaponAttackType::Pistol);
  Wear(kWeaponSlot, pistol);
  EXPECT_EQ(stats->weaponNum, 2);
  EXPECT_EQ(stats->Wepaon(), pistol.get());
  EXPECT_TRUE(stats->pistolInHand);
  EXPECT_FLOAT_EQ(stats->damage.GetValue(), 12);
  EXPECT_FLOAT_EQ(stats->attackDist.GetValue(), 8);
  EXPECT_EQ(*updates, 2);

  manager->FireChanged();  // nothing changed: no update
  EXPECT_EQ(*updates, 2);

  // The weapon moved to the quick slot is carried, not worn.
  Inventory(kEquipmentInventory).items[kWeaponSlot] = nullptr;
  Wear(kFastSlot, pistol);
  EXPECT_EQ(stats->weaponNum, -1);
  EXPECT_FALSE(stats->pistolInHand);
  EXPECT_FLOAT_EQ(stats->damage.GetValue(), 0);
  EXPECT_FLOAT_EQ(stats->armor.GetValue(), 3);
  EXPECT_EQ(*updates, 3);
}

TEST_F(EquipmentCheckTest, ZeroBonusesStillCountAsAChange) {
  Wear(6, MakeGear("Backpack", EquipmentSlot::Back, 0));
  EXPECT_EQ(*updates, 1);
  EXPECT_TRUE(stats->armor.modifiers.empty());
  // A plain item in an equipment slot is not worn.
  Wear(2, MakeStack("Metall", ItemType::Metall, 3));
  EXPECT_EQ(*updates, 1);
}

TEST_F(EquipmentCheckTest, TakingOffOneOfTwoEqualBonusesLeavesTheOther) {
  Wear(0, MakeGear("Helmet", EquipmentSlot::Head, 2));
  Wear(3, MakeGear("Boots", EquipmentSlot::Foot, 2));
  EXPECT_EQ(stats->armor.modifiers, (std::vector<float>{2, 2}));
  Wear(0, nullptr);
  EXPECT_EQ(stats->armor.modifiers, (std::vector<float>{2}));
  // Swapping one piece for another takes the old bonus off and puts the new one on.
  Wear(3, MakeGear("Heavy boots", EquipmentSlot::Foot, 5));
  EXPECT_EQ(stats->armor.modifiers, (std::vector<float>{5}));
}

}  // namespace
}  // namespace regolith::player_test
