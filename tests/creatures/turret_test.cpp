// Defence turrets: who is in range and who is aimed at, the turn and the rate of fire, what a
// shot does to a creature's health, and the creatures that appear after the turret did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/recording_clients.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/turret.h"
#include "player/creature_stats.h"

namespace regolith {
namespace {

class TurretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    SceneObject* root = scene->CreateObject("Turret");
    SceneObject* gun = scene->CreateObject("Gun", root);
    gun->SetLocalPosition(Vec3(0, 1.5f, 0));
    SceneObject* point = scene->CreateObject("Muzzle", gun);
    point->SetLocalPosition(Vec3(0, 0, 1));
    turret = root->AddComponent<Turret>();
    turret->muzzle = gun;
    turret->muzzleTransform = point;
    turret->effect = Flash();
  }
  void TearDown() override { scene.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // A creature of 100 health at `at`; its stats are of type S (EnemyStats, or a worm's).
  template <class S = EnemyStats>
  S* Creature(const char* name, const Vec3& at, bool active = true) {
    SceneObject* o = scene->CreateObject(name, nullptr, active);
    o->SetTag(kEnemyTag);
    o->SetPosition(at);
    return o->AddComponent<S>();
  }
  static TemplateId Flash() {
    static const TemplateId id = TemplateRegistry::Register({"test flash", [](SceneObject&) {}});
    return id;
  }
  // How many flashes hang under the muzzle point.
  int Flashes() const { return turret->muzzleTransform->childCount(); }
  SceneObject* Aimed() const { return turret->currentEnemy.get(); }
  // The angle between the gun's forward and the line from the turret to `at`.
  float AimError(const Vec3& at) const {
    return Vec3::Angle(turret->muzzle->forward(), at - turret->transform().position());
  }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  ScopedRecordingAnalytics analytics;
  std::unique_ptr<Scene> scene;
  Turret* turret = nullptr;
};

TEST_F(TurretTest, ACreatureCountsAsInRangeOnlyNearerThanTheRadius) {
  struct Case {
    float distance;
    bool inRange;
  };
  for (const Case c : {Case{7.0f, false}, Case{6.99f, true}, Case{7.01f, false}, Case{0.5f, true}}) {
    SetUp();
    Creature("Walker", Vec3(0, 0, c.distance));
    Step();
    EXPECT_EQ(turret->enemiesInRange.size(), c.inRange ? 1u : 0u) << c.distance;
    EXPECT_EQ(turret->engaged(), c.inRange) << c.distance;
  }
}

TEST_F(TurretTest, AimsAtTheNearestAndTiesGoToTheOneThatCameInFirst) {
  EnemyStats* first = Creature("First", Vec3(30, 0, 0));  // out of range for now
  EnemyStats* second = Creature("Second", Vec3(0, 0, 4));
  Creature("Far", Vec3(0, 0, -6));
  Step();
  EXPECT_EQ(Aimed(), &second->gameObject());
  // `first` comes in at the same distance as `second`, listed before it in the roster but after
  // it in the range list: `second` keeps the aim.
  first->transform().SetPosition(Vec3(4, 0, 0));
  Step();
  ASSERT_EQ(turret->enemiesInRange.size(), 3u);
  EXPECT_EQ(turret->enemiesInRange[0].get(), &second->gameObject());
  EXPECT_EQ(turret->enemiesInRange[2].get(), &first->gameObject());
  EXPECT_EQ(Aimed(), &second->gameObject());
  // Strictly nearer wins.
  first->transform().SetPosition(Vec3(3.9f, 0, 0));
  Step();
  EXPECT_EQ(Aimed(), &first->gameObject());
}

TEST_F(TurretTest, ACreatureThatDiesLeavesTheListTheNextFrameAndTheNextNearestIsAimedAt) {
  EnemyStats* near = Creature("Near", Vec3(0, 0, 3));
  EnemyStats* next = Creature("Next", Vec3(-5, 0, 0));
  Step();
  EXPECT_EQ(Aimed(), &near->gameObject());
  near->TakeDamage(1000);
  ASSERT_TRUE(near->dead);
  EXPECT_EQ(turret->enemiesInRange.size(), 2u) << "the list is refreshed at the start of the turret's frame";
  Step();
  ASSERT_EQ(turret->enemiesInRange.size(), 1u);
  EXPECT_EQ(Aimed(), &next->gameObject());
  // A quarter turn at 120 degrees a second: 0.75 s, then it is aimed and shoots.
  const int before = turret->shotsFired;
  Step(50);
  EXPECT_LT(AimError(next->transform().position()), 1.0f);
  EXPECT_GT(turret->shotsFired, before);
  EXPECT_LT(next->currentHealth, 100);
  EXPECT_FLOAT_EQ(near->currentHealth, -900) << "a dead creature is not shot at";
}

TEST_F(TurretTest, TurnsAtItsSpeedAndShootsOnlyOnceAimed) {
  EnemyStats* behind = Creature("Behind", Vec3(0, 0, -5));  // straight behind the gun
  Step();
  EXPECT_NEAR(AimError(behind->transform().position()), 180 - 2, 0.01f) << "two degrees in a frame at 120 a second";
  Step(87);  // 88 frames: 176 degrees
  EXPECT_EQ(turret->shotsFired, 0);
  EXPECT_FLOAT_EQ(turret->timer, 0) << "the timer stays at zero while the gun turns";
  Step(3);  // 180 degrees in the 90th frame
  EXPECT_LT(AimError(behind->transform().position()), 1.0f);
  EXPECT_EQ(turret->shotsFired, 0);
  EXPECT_GT(turret->timer, 0);
}

TEST_F(TurretTest, FiresEveryThirdFrameAtSixtyFramesASecondAndEachShotTakesOneHealth) {
  EnemyStats* target = Creature("Target", Vec3(0, 0, 5));  // straight ahead of the gun
  for (int frame = 1; frame <= 9; ++frame) {
    Step();
    EXPECT_EQ(turret->shotsFired, frame / 3) << "frame " << frame;
  }
  Step(51);  // a second in all
  EXPECT_EQ(turret->shotsFired, 20);
  EXPECT_FLOAT_EQ(target->currentHealth, 80);
  EXPECT_EQ(Flashes(), 20) << "every shot puts a flash under the muzzle point";
}

TEST_F(TurretTest, ArmourTakesTheWholeShotButEveryShotStillShowsANumber) {
  EnemyStats* armoured = Creature("Armoured", Vec3(0, 0, 5));
  armoured->armor.baseValue = 1;
  Step(30);
  EXPECT_EQ(turret->shotsFired, 10);
  EXPECT_FLOAT_EQ(armoured->currentHealth, 100);
  EXPECT_EQ(log->Count("Damage number: -0"), 10);
}

TEST_F(TurretTest, AWormIsAimedAndFiredAtButTakesNoDamage) {
  auto* worm = Creature<EnemyStatsWorm>("Worm", Vec3(0, 0, 5));
  Step(30);
  EXPECT_EQ(Aimed(), &worm->gameObject());
  EXPECT_FALSE(turret->stats);
  EXPECT_EQ(turret->shotsFired, 10);
  EXPECT_FLOAT_EQ(worm->currentHealth, 100);
}

TEST_F(TurretTest, SeesCreaturesThatAppearAfterItAndForgetsThoseThatGo) {
  Step(30);  // the turret has run for half a second with nobody around
  EXPECT_FALSE(turret->engaged());
  EnemyStats* spawned = Creature("Spawned", Vec3(0, 0, 5));
  EnemyStats* sleeper = Creature("Sleeper", Vec3(0, 0, 6), /*active=*/false);
  Step(3);
  EXPECT_EQ(Aimed(), &spawned->gameObject()) << "a creature spawned later is seen";
  EXPECT_EQ(turret->shotsFired, 1);

  spawned->gameObject().SetActive(false);  // put away: it leaves the roster, and the list
  sleeper->gameObject().SetActive(true);   // woken later: it joins both
  Step();
  ASSERT_EQ(turret->enemiesInRange.size(), 1u);
  EXPECT_EQ(Aimed(), &sleeper->gameObject());

  scene->Destroy(&sleeper->gameObject());
  Step(2);
  EXPECT_TRUE(turret->enemiesInRange.empty());
  EXPECT_FALSE(turret->engaged());
  EXPECT_TRUE(turret->enemies.empty());
}

TEST_F(TurretTest, WithNobodyInRangeTheGunKeepsItsDirection) {
  EnemyStats* passer = Creature("Passer", Vec3(5, 0, 0));
  Step(60);
  const Quat aimed = turret->muzzle->rotation();
  passer->transform().SetPosition(Vec3(-20, 0, 0));
  Step(30);
  EXPECT_FALSE(turret->engaged());
  EXPECT_EQ(turret->muzzle->rotation(), aimed);
}

}  // namespace
}  // namespace regolith
