// The player's combat: the attack routines by weapon, the combat posture's reset, retargeting
// while the automatic gun is held, the hits' reach, the clips' shot event, the cosmetic
// projectile and the blade's contact test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_system.h"
#include "core/physics/box_collider.h"
#include "player/creature_stats.h"
#include "player/shoot_script.h"
#include "player_scene.h"

namespace regolith::player_test {
namespace {

// Drives the player's combat through the control's attack calls, a key press or a clip event, then
// reads the movement mode, callback lists, health and log. The fixture links a ShootScript to the
// control before each test. Equipping goes through the stats: their update event makes the control
// swap its attack routines and the shoot script take the new reach. Ongoing combat shows as
// entries on the control's onUpdate list, so several tests count those entries. Creatures that
// were just placed or moved out of range get a frame before a target is chosen, so that range
// tracking has caught up.
class CombatTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    shoot = player->AddComponent<ShootScript>();
    control->shootScript = shoot;
    Step();
  }
  // Puts an Equipment of `type` reaching `reach` in the player's hand, as the equipment check
  // does, and tells whoever follows the stats.
  void Hold(int weaponNum, float reach = 2) {
    // A negative number empties the hand. Zero still hands over an Equipment, with attack type 0,
    // so -1 and 0 are different states that both end in the kick.
    if (weaponNum < 0) {
      stats->weapon = nullptr;
    } else {
      auto weapon = std::make_shared<Equipment>();
      weapon->attackType = static_cast<WeaponAttackType>(weaponNum);
      weapon->attackDistance = reach;
      stats->weapon = weapon;
    }
    // The weapon and its number must both be in place before the event, because listeners react to
    // it by reading the stats.
    stats->weaponNum = weaponNum;
    stats->onStatsUpdate.Invoke();
  }
  // A creature in the player's range at `at`, with 1000 health so no hit kills it.
  SceneObject* Creature(const Vec3& at, bool groundStats = true, bool wormStats = false) {
    SceneObject* o = scene->CreateObject("Creature");
    o->SetTag(kEnemyTag);
    o->SetPosition(at);
    if (groundStats) o->AddComponent<EnemyStats>()->maxHealth = 1000;
    if (wormStats) o->AddComponent<EnemyStatsWorm>()->maxHealth = 1000;
    // A creature may carry either kind of stats or both. A missing component gives a null, which
    // the loop skips.
    for (auto* s : {static_cast<CharacterStats*>(o->GetComponent<EnemyStats>()),
                    static_cast<CharacterStats*>(o->GetComponent<EnemyStatsWorm>())})
      if (s) s->currentHealth = 1000;
    // With the player at the origin, a radius of 6 puts creatures at 2 or 4 units in range and
    // those at 40 or more outside it.
    o->AddComponent<EnemySample>()->radius = 6;
    Step();
    return o;
  }
  // Counts the log lines that begin with the given text; searching backwards from position 0 can
  // match only at the very start of a line.
  int Lines(const std::string& start) const {
    int n = 0;
    for (const LogLine& line : log->lines())
      if (line.text.rfind(start, 0) == 0) ++n;
    return n;
  }
  // The list can hold the same callback more than once, so this counts entries: 2 means two
  // separate attacks each added a retarget.
  size_t Retargets() const { return control->onUpdate.Count(control, &PlayerControl::CheckCurerntTarget); }
  size_t Resets() const { return control->onUpdate.Count(control, &PlayerControl::ResetCombat); }
  // Frames run at 60 a second, and the added half rounds to the nearest frame: 5.9 s becomes 354
  // frames, 0.2 s becomes 12.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  ShootScript* shoot = nullptr;
};

TEST_F(CombatTest, TheWeaponInHandChoosesTheAttackRoutinesAndTheModelInTheHand) {
  std::vector<SceneObject*> models;
  for (const char* name : {"Sword", "Pistol", "Rifle"}) {
    models.push_back(scene->CreateObject(name, player));
    control->weapons.push_back(models.back());
  }
  using C = PlayerControl;
  struct Case {
    int weaponNum;
    void (C::*tap)();    // onAttack, or none
    void (C::*press)();  // onAttackBegin
    void (C::*release)();
    int shownModel;  // index into models, -1 none
  };
  // clang-format off
  const std::vector<Case> cases = {
      {-1, &C::KickOnce,  nullptr,            nullptr,           -1},
      { 0, &C::KickOnce,  nullptr,            nullptr,           -1},
      { 1, &C::MeleeOnce, nullptr,            nullptr,            0},
      { 2, &C::ShootOnce, nullptr,            nullptr,            1},
      { 3, nullptr,       &C::StartShooting,  &C::StopShooting,   2},
      { 4, nullptr,       nullptr,            nullptr,           -1},
  };
  // clang-format on
  control->onUpdate.Add(control, &C::CheckCurerntTarget);  // left alone by a weapon change
  // The cases share one control and run in order, so each also proves that the previous weapon's
  // routines were taken off the lists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weaponNum);
    Hold(c.weaponNum);
    // Without an expected routine the list must be empty; otherwise it must hold that routine and
    // nothing else, so a leftover or a double registration fails.
    const auto only = [&](const CallbackList& list, void (C::*fn)()) {
      if (!fn) return list.empty();
      return list.size() == 1 && list.Contains(control, fn);
    };
    EXPECT_TRUE(only(control->onAttack, c.tap));
    EXPECT_TRUE(only(control->onAttackBegin, c.press));
    EXPECT_TRUE(only(control->onAttackEnd, c.release));
    for (int m = 0; m < 3; ++m) EXPECT_EQ(models[static_cast<size_t>(m)]->activeSelf(), m == c.shownModel) << m;
    EXPECT_EQ(Retargets(), 1u);
  }
}

// The first kick is at 0 s and the second at 5 s, which moves the reset from 6 s to 11 s. The
// checks fall at 10.9 s, still armed, and 11.1 s, when both callbacks are gone and the movement
// mode is back.
TEST_F(CombatTest, AnotherSingleAttackRestartsTheSixSecondsWithoutArmingTheResetAgain) {
  Hold(-1);
  control->Attack();
  EXPECT_TRUE(control->pistolResetter);
  EXPECT_EQ(movement->moveType, MoveTypes::joysetickLocomotion);
  Seconds(5);
  control->Attack();
  EXPECT_EQ(Retargets(), 1u);
  EXPECT_EQ(Resets(), 1u);
  Seconds(5.9f);
  EXPECT_TRUE(control->pistolResetter) << "6 s from the second kick, not the first";
  EXPECT_EQ(movement->moveType, MoveTypes::joysetickLocomotion);
  Seconds(0.2f);
  EXPECT_FALSE(control->pistolResetter);
  EXPECT_TRUE(control->onUpdate.empty());
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
}

// The single attack leaves one retarget and one reset. Holding the gun adds a second, identical
// retarget, so release must take off one entry rather than all that match. The movement mode
// returns on release, while the earlier reset runs out by itself.
TEST_F(CombatTest, TheAutomaticGunTakenUpWhileArmedAddsAndRemovesOnlyItsOwnRetarget) {
  Hold(1);
  control->Attack();
  ASSERT_EQ(Retargets(), 1u);
  Hold(3);
  EXPECT_TRUE(control->pistolResetter) << "a weapon change does not disarm the reset";
  control->AttackStart();
  EXPECT_EQ(Retargets(), 2u);
  EXPECT_EQ(movement->moveType, MoveTypes::joysetickLocomotion);
  control->AttackStop();
  EXPECT_EQ(Retargets(), 1u);
  EXPECT_EQ(Resets(), 1u);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
  Seconds(6.2f);
  EXPECT_TRUE(control->onUpdate.empty());
}

TEST_F(CombatTest, SpaceAttacksOnPressAndStopsOnRelease) {
  Hold(3);
  auto* input = &scene->AddSystem<InputSystem>();
  input->Push(InputEvent::KeyDown(KeyCode::Space));
  Step();
  EXPECT_EQ(Retargets(), 1u);
  input->Push(InputEvent::KeyUp(KeyCode::Space));
  Step();
  EXPECT_EQ(Retargets(), 0u);
}

// Choosing a target also copies the creature's low flag to the control and hands the target to the
// movement.
TEST_F(CombatTest, RetargetingTakesTheNearestCreatureInRangeAndKeepsItWhenNoneIs) {
  SceneObject* far = Creature(Vec3(4, 0, 0));
  control->CheckCurerntTarget();
  EXPECT_EQ(control->enemy.get(), far);
  EXPECT_EQ(movement->target.get(), far);
  SceneObject* near = Creature(Vec3(2, 0, 0));
  near->GetComponent<EnemySample>()->low = false;
  control->CheckCurerntTarget();
  EXPECT_EQ(control->enemy.get(), near);
  EXPECT_FALSE(control->enemyLow);
  near->SetPosition(Vec3(50, 0, 0));
  far->SetPosition(Vec3(60, 0, 0));
  Step();
  control->CheckCurerntTarget();
  EXPECT_EQ(control->enemy.get(), near) << "none in range: the target stays";
}

TEST_F(CombatTest, TheBladeWalksUpToACreatureInRangeAndPlaysWhereItStandsWithoutOne) {
  Hold(1);
  control->Attack();
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward) << "no creature near: no walk";
  EXPECT_TRUE(movement->onArrived.empty());

  SceneObject* creature = Creature(Vec3(4, 0, 0));
  control->Attack();
  EXPECT_EQ(movement->moveType, MoveTypes::navigation);
  EXPECT_EQ(movement->target.get(), creature);
  EXPECT_TRUE(movement->onArrived.Contains(control, &PlayerControl::StrikeOnArrival));

  // A target kept from before, now out of range, is not walked to.
  creature->SetPosition(Vec3(40, 0, 0));
  Step();
  // Undoes the first walk by hand, so that the checks below see only what the next attack starts.
  movement->ChangeMoveType(MoveTypes::joystickForward);
  movement->onArrived.Clear();
  control->Attack();
  EXPECT_EQ(control->enemy.get(), creature);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
}

// The limit is strict: with a reach of 1.5, a creature at 2.0 is missed and one at 1.99 is hit.
// Damage varies between two bounds, so the test measures the health lost and looks for that number
// in the log.
TEST_F(CombatTest, AHitLandsOnlyNearerThanTheReachPlusHalfAUnit) {
  Hold(1, 1.5f);
  ASSERT_FLOAT_EQ(shoot->fireDist, 1.5f);
  SceneObject* creature = Creature(Vec3(2, 0, 0));  // exactly 1.5 + 0.5 away
  auto* s = creature->GetComponent<EnemyStats>();
  EXPECT_FALSE(shoot->CheckDistToEnemy(creature));
  shoot->Fire(creature);
  EXPECT_FLOAT_EQ(s->currentHealth, 1000);
  EXPECT_EQ(Lines("dd "), 0);

  creature->SetPosition(Vec3(1.99f, 0, 0));
  EXPECT_TRUE(shoot->CheckDistToEnemy(creature));
  shoot->Fire(creature);
  const float dealt = 1000 - s->currentHealth;
  EXPECT_GE(dealt, ShootScript::kLeastDamage);
  EXPECT_LE(dealt, ShootScript::kMostDamage);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "dd " + std::to_string(static_cast<int>(dealt))));

  s->dead = true;
  EXPECT_FALSE(shoot->CheckDistToEnemy(creature)) << "the dead take no more hits";
  Hold(-1);
  EXPECT_FLOAT_EQ(shoot->fireDist, ShootScript::kBareHandReach);
}

TEST_F(CombatTest, TheShotEventFiresOncePerKindOfStatsTheTargetCarries) {
  struct Case {
    const char* what;
    bool ground, worm;
    int shots;
  };
  for (const Case& c : std::vector<Case>{
           {"ground creature", true, false, 1}, {"worm", false, true, 1}, {"both kinds", true, true, 2}}) {
    SCOPED_TRACE(c.what);
    // Each case counts from an empty log, or shots from the case before would be added in.
    log->Clear();
    SceneObject* creature = Creature(Vec3(1, 0, 0), c.ground, c.worm);
    control->enemy = creature;
    player->SendMessage("_AnimShoot");
    EXPECT_EQ(Lines("dd "), c.shots);
    scene->Destroy(creature);
    Step();
  }
  // With no target nothing is fired at.
  control->enemy = nullptr;
  player->SendMessage("_AnimShoot");
  // The log still holds the two shots of the last case, so an unchanged 2 means this event fired
  // none.
  EXPECT_EQ(Lines("dd "), 2);
}

TEST_F(CombatTest, TheBulletAimsAboveWormsAndSmallAndBigCreaturesAndGoesASecondAfterArriving) {
  struct Case {
    const char* what;
    float aim;
  };
  for (const Case& c : std::vector<Case>{{"plain", 0}, {"worm", 1}, {"Small", 1.4f}, {"Big", 3}}) {
    SCOPED_TRACE(c.what);
    SceneObject* target = scene->CreateObject("Target");
    target->SetPosition(Vec3(0, 0, 20));
    const std::string what = c.what;
    if (what == "worm") target->AddComponent<EnemySampleWorm>();
    if (what == "Small" || what == "Big") target->AddComponent<EnemySample>()->enemyName = what;
    // The bullet starts half a unit to the side, already at the expected height. One frame could
    // carry it a whole unit, so the exact position below holds only if it stops on the aim point.
    auto* bullet = Place<PistolBullet>("Bullet", Vec3(0.5f, c.aim, 20));
    bullet->speed = 60;  // a unit a frame: there in one
    bullet->target = target;
    Step();
    EXPECT_EQ(bullet->transform().position(), Vec3(0, c.aim, 20));
    // The reference turns false once the bullet is destroyed, whereas the raw pointer must not be
    // used after that. The checks fall about 0.9 s and 1.1 s after arrival.
    Ref<SceneObject> shot = &bullet->gameObject();
    Seconds(0.9f);
    EXPECT_TRUE(shot) << "it lingers a second";
    Seconds(0.2f);
    EXPECT_FALSE(shot);
    scene->Destroy(target);
  }
}

TEST_F(CombatTest, ABulletWhoseTargetIsGoneGoesAtOnce) {
  SceneObject* target = scene->CreateObject("Target");
  target->SetPosition(Vec3(0, 0, 30));
  auto* bullet = Place<PistolBullet>("Bullet", Vec3::zero());
  bullet->target = target;
  Step();
  Ref<SceneObject> shot = &bullet->gameObject();
  EXPECT_GT(shot->position().z, 0) << "it flies";
  scene->Destroy(target);
  // Two frames are far less than the second a bullet lingers after arriving, so this tells the two
  // endings apart.
  Step(2);
  EXPECT_FALSE(shot);
}

// Both boxes are one unit wide, so centres 3 apart leave a gap of 2 and centres 1 apart just
// touch. Three touching frames give one contact because the check takes itself off its list after
// reporting.
TEST_F(CombatTest, TheBladeReportsContactOncePerStart) {
  SceneObject* blade = scene->CreateObject("Blade");
  blade->AddComponent<BoxCollider>(Vec3(1, 1, 1));
  auto* hit = blade->AddComponent<SwordHit>();
  SceneObject* target = scene->CreateObject("Target");
  target->AddComponent<BoxCollider>(Vec3(1, 1, 1));
  target->SetPosition(Vec3(3, 0, 0));
  Counter& contacts = Count(hit->onIntersect);
  Step();
  EXPECT_EQ(hit->player.get(), control);
  hit->StartTargetChecking(target);
  Step();
  EXPECT_EQ(contacts.n, 0);
  target->SetPosition(Vec3(1, 0, 0));  // the faces touch
  Step(3);
  EXPECT_EQ(contacts.n, 1);
  EXPECT_TRUE(hit->onIntersectChecking.empty());
  hit->StartTargetChecking(target);
  // The boxes still touch, so a check left running would raise the count to 2 in the next frame.
  hit->StopTargetChecking();
  Step();
  EXPECT_EQ(contacts.n, 1);
  EXPECT_FALSE(hit->targetCollider);
}

}  // namespace
}  // namespace regolith::player_test
