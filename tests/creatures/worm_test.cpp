// The worm on its own: a copy of the game's worm template and a player standing where each case
// puts it. When the worm wakes and hides, how its head hurts, how it reacts to hits and its death,
// and the animation hook that puts the body away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "content/worm_model.h"
#include "core/animation/anim_controller.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/worm.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

// Tests one worm at the origin of a small headless scene, stepped at 60 frames a second, by moving
// a player around it and reading its state, its animation and the captured log. The fixture builds
// the scene afresh for each test, and the table tests rebuild it for each case, so no state or
// clock carries over. Many checks depend on game time as well as distance, because strikes and
// bites are timed against a clock that starts at zero with the scene. Damage is recognised by the
// log line below, which stands for one bite on the player.
constexpr const char* kHitLine = "Damage number: -25";

// The raw pointers here point into the current scene. Build sets them all again, so a pointer or
// component a test fetched before Rebuild must not be used after it.
class WormTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Build();
  }
  void TearDown() override {
    scene.reset();
    Time::Reset();
    TempDataFolder::TearDown();
  }
  // A new scene for the next case of a table.
  void Rebuild() {
    scene.reset();
    // Hits and the animation messages are counted over the whole log, so lines from the previous
    // case would spoil the next one's counts.
    log->Clear();
    Build();
  }
  void Build() {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    player = scene->CreateObject("Player");
    player->SetTag("Player");
    player->SetPosition(Vec3(0, 0, 50));  // far away until a case places it
    playerStats = player->AddComponent<PlayerStats>();
    // Enough to take every bite a case deals: a death would restart the scene under the case.
    playerStats->maxHealth = playerStats->currentHealth = 10000;
    player->AddComponent<PlayerInteractions>();
    // The manager has to exist before the worm runs, because the worm takes its player from it.
    // The player in turn is made and tagged before the manager.
    scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    // At the origin and unturned, so a player position in the tests is also the offset from the
    // worm.
    root = scene->Instantiate(WormTemplate(), Vec3(), Quat::identity());
    worm = root->GetComponent<worm_control>();
    stats = root->GetComponent<EnemyStatsWorm>();
    body = root->FindChild("Worm");
    anim = body->GetComponent<AnimController>();
    head = root->GetComponentInChildren<WormHeadDamager>(true);
    // The first frame runs with the player 50 away, so a test begins with the worm hidden.
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
  // loses none: 1.2 s is 72 frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  void PlacePlayer(const Vec3& at) { player->SetPosition(at); }
  bool BodyIn(const char* state) const { return anim->GetCurrentStateInfo().IsName(state); }
  // Out of the ground and swaying, with the player `at`.
  void EmergeWithPlayerAt(const Vec3& at) {
    // Five units is near enough to wake the worm; the target position may not be. The 1.5 seconds
    // let the emerging animation end before the player moves on. A failed assertion here leaves
    // this helper, not the test that called it.
    PlacePlayer(Vec3(5, 0, 0));
    Step();
    ASSERT_EQ(worm->state, wormStates::spawned);
    Seconds(1.5f);
    PlacePlayer(at);
    Step();
  }
  int Hits() const { return log->Count(kHitLine); }
  // Whether the creature roster, which defences aim from, lists the worm.
  bool Listed() const {
    for (const Ref<CharacterStats>& c : CreatureRoster::Of(*scene).creatures)
      if (c.get() == stats) return true;
    return false;
  }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  std::unique_ptr<Scene> scene;
  SceneObject* player = nullptr;
  PlayerStats* playerStats = nullptr;
  SceneObject* root = nullptr;
  SceneObject* body = nullptr;
  worm_control* worm = nullptr;
  EnemyStatsWorm* stats = nullptr;
  AnimController* anim = nullptr;
  WormHeadDamager* head = nullptr;
};

TEST_F(WormTest, LiesHiddenWithItsBodyAndEffectPutAway) {
  EXPECT_EQ(worm->state, wormStates::hidden);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(worm->SpawnFX->activeSelf());
  EXPECT_EQ(worm->animator.get(), anim);
  EXPECT_EQ(worm->PlayerTransform.get(), player) << "taken from the player manager";
  EXPECT_FALSE(Listed()) << "defences do not aim at the ground";
}

struct WakeCase {
  const char* name;
  Vec3 player;
  bool emerges;
};

// The comparison is strict: at exactly 10 the worm stays down. The point (6, 8, 0) is 6 across the
// ground but 10 in a straight line, so a flat measure would wake the worm and fail the case.
TEST_F(WormTest, WakesOnlyWhenThePlayerIsCloserThanTheEmergingDistance) {
  // clang-format off
  const WakeCase cases[] = {
      {"exactly 10",           Vec3(10, 0, 0),   false},
      {"10 through the air",   Vec3(6, 8, 0),    false},  // straight-line distance, not flat
      {"9.5",                  Vec3(0, 0, 9.5f), true},
  };
  // clang-format on
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    PlacePlayer(c.player);
    Step();
    EXPECT_EQ(worm->state, c.emerges ? wormStates::spawned : wormStates::hidden);
    EXPECT_EQ(body->activeSelf(), c.emerges);
    EXPECT_EQ(worm->SpawnFX->activeSelf(), c.emerges);
    EXPECT_EQ(Listed(), c.emerges);
    if (!c.emerges) continue;
    EXPECT_FALSE(anim->GetBool(worm_anim::kHide));
    EXPECT_GE(worm->attackTimer, worm->AttackTime.x);
    EXPECT_LE(worm->attackTimer, worm->AttackTime.y);
    // The state changes in the frame that sees the player; the animation is checked one frame
    // later.
    Step();
    EXPECT_TRUE(BodyIn("worm_emerge"));
    EXPECT_EQ(log->Count("SPAWNED"), 0);
    Seconds(1.2f);
    EXPECT_EQ(log->Count("SPAWNED"), 1) << "at the end of the emerging animation";
    EXPECT_TRUE(BodyIn("worm_idle") || BodyIn("worm_strike"));
  }
}

struct StayCase {
  const char* name;
  Vec3 player;
  bool hides;
};

// Waking and hiding use different distances, 10 and 20, so a player at 15 leaves a worm that is
// out as it is. The point (20, 6, 0) is about 20.9 away in a straight line but 20 across the
// ground, which is not farther than the limit.
TEST_F(WormTest, StaysOutUntilThePlayerIsFartherThanTheHidingDistanceAcrossTheGround) {
  // clang-format off
  const StayCase cases[] = {
      {"15",                  Vec3(15, 0, 0),  false},
      {"exactly 20",          Vec3(0, 0, 20),  false},
      {"20 across, above it", Vec3(20, 6, 0),  false},  // only the distance across the ground counts
      {"21",                  Vec3(-21, 0, 0), true},
  };
  // clang-format on
  for (const StayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    EmergeWithPlayerAt(c.player);
    // Half a second is enough to start sinking but not to finish it, so the body must still be
    // active here.
    Step(30);
    EXPECT_EQ(worm->state, c.hides ? wormStates::hidden : wormStates::spawned);
    EXPECT_EQ(anim->GetBool(worm_anim::kHide), c.hides);
    EXPECT_TRUE(body->activeSelf()) << "the body stays out while it sinks";
    if (c.hides) {
      EXPECT_TRUE(BodyIn("worm_hide"));
      Seconds(1.5f);
      EXPECT_EQ(log->Count("HIDE"), 1);
      EXPECT_FALSE(body->activeSelf()) << "put away when the sinking ends";
      EXPECT_FALSE(worm->SpawnFX->activeSelf());
      EXPECT_EQ(worm->state, wormStates::hidden);
      EXPECT_FALSE(Listed());
    } else {
      EXPECT_TRUE(Listed());
    }
  }
}

// State and animation part ways here. The state returns to spawned in the frame the player is
// back, while the sinking animation plays on. Its end still puts the body away, and the next frame
// finds the player 4 units off and wakes the worm again.
TEST_F(WormTest, ComingBackWhileItSinksBringsItOutAgainAfterTheSinkingEnds) {
  EmergeWithPlayerAt(Vec3(25, 0, 0));
  Step(10);
  ASSERT_TRUE(BodyIn("worm_hide"));
  PlacePlayer(Vec3(4, 0, 0));
  Step();
  EXPECT_EQ(worm->state, wormStates::spawned) << "hidden already, so it emerges at once";
  EXPECT_FALSE(anim->GetBool(worm_anim::kHide));
  Seconds(1.3f);
  EXPECT_EQ(log->Count("HIDE"), 1) << "the sinking still ends and puts the body away";
  Step();
  EXPECT_TRUE(body->activeSelf()) << "and the player close by brings it straight out again";
  EXPECT_EQ(worm->state, wormStates::spawned);
  Step();
  EXPECT_TRUE(BodyIn("worm_emerge"));
}

TEST_F(WormTest, TurnsTowardThePlayerAtItsRotationSpeed) {
  worm->RotationSpeed = 60;
  PlacePlayer(Vec3(6, 0, 0));  // a quarter turn to its right
  Step();
  const Quat start = root->rotation();
  // At 60 degrees a second, half a second gives 30 of the 90 degrees. The two seconds after it are
  // more than the rest needs, so the worm must stop on the player's direction and not turn past
  // it.
  Seconds(0.5f);
  EXPECT_NEAR(Quat::Angle(start, root->rotation()), 30, 1.5f);
  Seconds(2);
  EXPECT_NEAR(Quat::Angle(root->rotation(), Quat::LookRotation(Vec3::right())), 0, 0.5f);
}

TEST_F(WormTest, StrikesAtOnceWhenItEmergesLateThenEveryFourToSevenSeconds) {
  Seconds(8);  // the game has run longer than AttackTime.y
  EXPECT_EQ(worm->state, wormStates::hidden);
  PlacePlayer(Vec3(0, 0, 8));
  std::vector<float> strikes;  // game time each strike started
  bool striking = false;
  // Sixteen seconds hold three strikes even at the slowest: 1.4 to emerge, then two waits of 7,
  // make 15.4.
  for (int i = 0; i < 60 * 16; ++i) {
    Step();
    const bool now = BodyIn("worm_strike");
    // Records the frame in which the strike animation begins, so a strike lasting many frames
    // counts once.
    if (now && !striking) strikes.push_back(Time::time());
    striking = now;
  }
  ASSERT_GE(strikes.size(), 3u);
  EXPECT_LT(strikes[0], 8 + 1.4f) << "straight after emerging";
  for (size_t i = 1; i < strikes.size(); ++i) {
    EXPECT_GE(strikes[i] - strikes[i - 1], 4 - 0.05f);
    EXPECT_LE(strikes[i] - strikes[i - 1], 7 + 0.1f);
  }
}

struct ContactCase {
  const char* name;
  bool atHead;  // else at the spine point
  // Scales game time against the frames stepped: 0.25 is a quarter of the speed and 0 is a pause.
  float timeScale;
};

TEST_F(WormTest, ContactHurtsTwentyFiveAtMostOnceEveryTwoSecondsOfGameTime) {
  const ContactCase cases[] = {
      {"head", true, 1},
      {"spine", false, 1},
      {"head, game slowed", true, 0.25f},
      {"head, game paused", true, 0},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    // Set before the worm emerges, so the wait before its first strike is already the long one.
    worm->AttackTime = Vec2(1000, 1000);  // no strike moves the head away
    EmergeWithPlayerAt(Vec3(0, 0, 3));
    // Changed after the worm is out, because in a paused game the emerging would not end.
    Time::SetTimeScale(c.timeScale);
    std::vector<float> hits;  // game time of each
    // Seven seconds of game time (or of real time, paused).
    const int frames = static_cast<int>(60 * 7 / (c.timeScale > 0 ? c.timeScale : 1));
    for (int i = 0; i < frames; ++i) {
      // Read again every frame, because the sway moves both points and the player has to stay in
      // contact.
      const Vec3 target = c.atHead ? head->transform().position() : head->spine->position();
      PlacePlayer(target + Vec3(0.3f, 0, 0));
      const int before = Hits();
      Step();
      if (Hits() > before) hits.push_back(Time::time());
      EXPECT_LE(Hits() - before, 1);
    }
    // Put back before the paused case leaves the loop early.
    Time::SetTimeScale(1);
    if (c.timeScale == 0) {
      EXPECT_TRUE(hits.empty()) << "a paused game bites nobody";
      continue;
    }
    // The contact begins at about 1.5 s of game time and lasts seven, which leaves room for bites
    // just after 2, 4 and 6.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_GT(hits[0], 2) << "the clock starts at 0";
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 2, 0.05f);
    EXPECT_FLOAT_EQ(head->lastDamageTime, hits.back());
  }
}

TEST_F(WormTest, AHeadOutOfReachDoesNotHurt) {
  worm->AttackTime = Vec2(1000, 1000);
  EmergeWithPlayerAt(Vec3(0, 0, 4));  // beyond both points while it sways
  // Well past the two seconds between bites, so the lack of hits comes from the distance and not
  // from the clock.
  Seconds(5);
  EXPECT_EQ(Hits(), 0);
  EXPECT_GT(head->dist, WormHeadDamager::kReach);
}

struct HarmlessCase {
  const char* name;
  bool dead;  // else sinking: no longer out, as while "worm_hide" plays
};

TEST_F(WormTest, ADeadOrSinkingWormsHeadDoesNotHurt) {
  const HarmlessCase cases[] = {{"dead", true}, {"sinking", false}};
  for (const HarmlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    worm->AttackTime = Vec2(1000, 1000);
    EmergeWithPlayerAt(Vec3(0, 0, 0.5f));  // touching the spine point
    if (c.dead)
      stats->TakeDamage(1000);
    else
      worm->state = wormStates::hidden;
    // With a waking distance of 0 and a hiding distance of 1000, the player at half a unit neither
    // wakes the worm nor sends it down. No frame runs between the state change above and this
    // line, so the worm cannot wake first.
    worm->Radius = Vec2(0, 1000);  // nothing changes the state from here
    Seconds(5);
    EXPECT_EQ(Hits(), 0);
  }
}

// Each hit is followed by a second of game time, so one flinch is over before the next is checked.
// After the third, that same second takes the worm from the flinch into its death.
TEST_F(WormTest, FlinchesOnEveryHitTheKillingOneIncludedThenDies) {
  EmergeWithPlayerAt(Vec3(0, 0, 6));
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    stats->TakeDamage(20);  // 60 health: the third hit kills
    Step();
    EXPECT_TRUE(BodyIn("worm_flinch"));
    Seconds(1);
  }
  EXPECT_TRUE(stats->dead);
  EXPECT_EQ(worm->state, wormStates::dead);
  EXPECT_TRUE(BodyIn("worm_death")) << "the death follows the flinch";
  EXPECT_TRUE(root->GetComponent<LootInventory>()->enabled()) << "its body is a container now";

  // Dead, it no longer turns, strikes or hides by itself.
  const Quat facing = root->rotation();
  // Behind the worm's earlier view and past the hiding distance of 20: a living worm would turn
  // and sink. Eight seconds also exceed the longest wait between strikes.
  PlacePlayer(Vec3(-30, 0, 0));
  Seconds(8);
  EXPECT_EQ(worm->state, wormStates::dead);
  EXPECT_TRUE(BodyIn("worm_death"));
  EXPECT_TRUE(body->activeSelf());
  EXPECT_NEAR(Quat::Angle(facing, root->rotation()), 0, 0.01f);
}

// The health component and the worm's state disagree here. The killing hit sets the state to dead,
// but the end of the sinking writes hidden over it, and so a player who comes near wakes the worm
// again. This test holds that behaviour in place.
TEST_F(WormTest, DyingWhileItSinksReturnsToHiddenWhenTheSinkingEnds) {
  EmergeWithPlayerAt(Vec3(25, 0, 0));
  Step(6);
  ASSERT_TRUE(BodyIn("worm_hide"));
  stats->TakeDamage(1000);
  EXPECT_EQ(worm->state, wormStates::dead);
  Seconds(1.5f);
  EXPECT_EQ(log->Count("HIDE"), 1);
  EXPECT_EQ(worm->state, wormStates::hidden) << "the end of the sinking does not look at the death";
  EXPECT_FALSE(body->activeSelf());

  PlacePlayer(Vec3(3, 0, 0));
  Step(2);
  EXPECT_EQ(worm->state, wormStates::spawned) << "so it comes out again";
  EXPECT_TRUE(body->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(BodyIn("worm_death")) << "and falls dead at once";
}

TEST_F(WormTest, TheAnimationHookWithoutAWormSaysSo) {
  // A body with the worm's animation but no controller above it.
  SceneObject* stray = scene->CreateObject("Stray");
  auto* strayAnim = stray->AddComponent<AnimController>(anim->controller());
  strayAnim->AddStateHook("", std::make_unique<worm_animator_behaviour>());
  // The hook looks for a worm to tell about the end of the state, finds none above it and logs a
  // message. The fixture's own worm is still hidden 50 units from the player, so it adds no
  // "SPAWNED" line.
  Seconds(1.5f);  // the emerging state ends
  EXPECT_TRUE(log->Contains("hmm... what the fuck?"));
  EXPECT_EQ(log->Count("SPAWNED"), 0);
}

// References inside a copy must lead to the copy's own parts. If one still led to the original,
// the copy would show, hurt or bite through the other worm.
TEST_F(WormTest, CopiesAreWholeWorms) {
  SceneObject* copy = scene->Instantiate(*root);
  auto* control = copy->GetComponent<worm_control>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(copy->CompareTag(kEnemyTag));
  EXPECT_EQ(control->Worm.get(), copy->FindChild("Worm"));
  EXPECT_EQ(control->SpawnFX.get(), copy->FindChild("SpawnFX"));
  EXPECT_EQ(copy->GetComponent<EnemySampleWorm>()->statsW.get(), copy->GetComponent<EnemyStatsWorm>());
  auto* copyHead = copy->GetComponentInChildren<WormHeadDamager>(true);
  ASSERT_NE(copyHead, nullptr);
  ASSERT_TRUE(copyHead->spine);
  // The spine point is compared with the original's, since a reference that is merely set could
  // still be shared.
  EXPECT_NE(copyHead->spine.get(), head->spine.get());
}

}  // namespace
}  // namespace regolith
