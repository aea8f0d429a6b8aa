// The spawners on their own: the proximity trigger's distance and order, the trigger volume with
// empty entries, and the wave spawner's first wave, interval, switching and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "core/log/capture_sink.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/spawners.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"

namespace regolith {
namespace {

// What happens to the test's creatures, in order: "<name> awake", "<name> follows".
std::vector<std::string>* gJournal = nullptr;

// A creature's chase that notes when it is woken and told to follow, and whether it had started.
struct JournalChase : CreatureChase {
  void OnEnable() override { gJournal->push_back(gameObject().name + " awake"); }
  void StartFollow() override {
    // The journal text depends on whether the chase has had its first frame. A follow order that
    // comes too early therefore writes a different entry, and any test that compares the whole
    // journal fails on it.
    gJournal->push_back(gameObject().name + (started() ? " follows" : " follows before its first frame"));
  }
};

// The static local registers the template on the first call, and later tests reuse its id. The
// enemy tag is what AwakeCreatures() looks up.
TemplateId TestCreature() {
  static const TemplateId id = TemplateRegistry::Register({"test creature", [](SceneObject& root) {
                                                             root.SetTag(kEnemyTag);
                                                             root.AddComponent<JournalChase>();
                                                           }});
  return id;
}

class SpawnersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // OnEnable and StartFollow write through this pointer without a null check, so it must be set
    // before any creature can wake.
    gJournal = &journal;
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    player = scene->CreateObject("Player");
    player->SetTag("Player");
    // Far beyond the eight units of the proximity trigger, so nothing fires until a test moves the
    // player.
    player->SetPosition(Vec3(0, 0, -100));
    scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    // Gives the player manager its first frame before a test adds a trigger that looks the player
    // up.
    Step();
  }
  void TearDown() override {
    // The scene goes first, so no creature that could still write to the journal outlives the
    // pointer.
    scene.reset();
    gJournal = nullptr;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // Adding a half rounds to the nearest whole frame, so a product just under a whole number
  // doesn't lose one: 0.8 s gives 48 frames and 1.1 s gives 66.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  // A sleeping creature at `at`.
  SceneObject* Creature(const std::string& name, const Vec3& at, const Quat& rotation = Quat::identity()) {
    // Asleep before it wakes at all, as in a scene being loaded.
    Scene::CreationScope asleep(*scene);
    // The name and the inactive state are set while the scope is still open. If the creature woke
    // on being made, the journal would begin with an "awake" entry that no spawner caused.
    SceneObject* c = scene->Instantiate(TestCreature(), at, rotation);
    c->name = name;
    c->SetActive(false);
    return c;
  }
  // Every active creature object of the scene (the roster of what defences aim at).
  std::vector<SceneObject*> AwakeCreatures() const { return scene->FindGameObjectsWithTag(kEnemyTag); }

  // The log and the journal are declared before the scene, so they are destroyed after it.
  ScopedLogCapture log{StderrDuringCapture::Silence};
  std::vector<std::string> journal;
  std::unique_ptr<Scene> scene;
  SceneObject* player = nullptr;
};

TEST_F(SpawnersTest, ProximityTriggerFiresWithinEightUnitsInclusive) {
  struct Case {
    float distance;
    bool fires;
  };
  // clang-format off
  const Case cases[] = {
      {8.01f, false},
      {8.0f,  true},
      {3.0f,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance));
    journal.clear();
    SceneObject* triggerObject = scene->CreateObject("Trigger");
    triggerObject->SetPosition(Vec3(50, 0, 50));
    auto* trigger = triggerObject->AddComponent<SpawnTrigger>();
    trigger->enemies = {Creature("first", Vec3(60, 0, 50)), Creature("second", Vec3(40, 0, 50))};
    // The trigger may destroy its own object, which would leave the raw pointer dangling. The Ref
    // turns false instead and can still be tested.
    const Ref<SceneObject> held = triggerObject;
    // Only z differs from the trigger's place, so the separation is the case's distance: 8.0 puts
    // the player at z = 42, exactly on the limit.
    player->SetPosition(Vec3(50, 0, 50 - c.distance));
    // Waking and following fall in successive frames, so a firing case needs both.
    Step(2);
    if (c.fires) {
      EXPECT_EQ(journal, (std::vector<std::string>{"first awake", "second awake", "first follows", "second follows"}))
          << "every entry, in order, coming for the player";
      EXPECT_FALSE(held) << "the trigger removes itself";
    } else {
      EXPECT_TRUE(journal.empty());
      EXPECT_TRUE(held);
      EXPECT_TRUE(trigger->enemies[0]->activeSelf() == false);
      // A trigger that did not fire is still armed. Left in place, it would wake its own pair when
      // the next case brings the player closer, and spoil that journal.
      scene->Destroy(triggerObject);
    }
    for (SceneObject* awake : AwakeCreatures()) scene->Destroy(awake);
    player->SetPosition(Vec3(0, 0, -100));
    Step();
  }
}

TEST_F(SpawnersTest, ProximityTriggerFindsThePlayerAndSkipsAMissingCreature) {
  SceneObject* gone = Creature("gone", Vec3(1, 0, 1));
  auto* trigger = scene->CreateObject("Trigger")->AddComponent<SpawnTrigger>();
  EXPECT_FALSE(trigger->player);
  trigger->enemies = {gone, Creature("kept", Vec3(2, 0, 2))};
  // Destroyed after it was put in the list and before the trigger's first frame, so the entry was
  // once valid and now refers to nothing. The volume test covers entries that were never set.
  scene->DestroyImmediate(gone);
  Step();
  EXPECT_EQ(trigger->player.get(), player) << "the player manager's player, taken on the first frame";
  EXPECT_TRUE(journal.empty()) << "the player is far away";
  player->SetPosition(Vec3(0, 0, 5));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"kept awake"}));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"kept awake", "kept follows"}));
  EXPECT_TRUE(log->Contains("a creature of its group is missing"));
}

TEST_F(SpawnersTest, TriggerVolumeWakesItsPresentEntriesWhenAnyBodyEntersAndGoes) {
  SceneObject* volumeObject = scene->CreateObject("Volume");
  volumeObject->SetPosition(Vec3(20, 1, 0));
  volumeObject->AddComponent<BoxCollider>(Vec3(4, 2, 4))->SetIsTrigger(true);
  auto* volume = volumeObject->AddComponent<EnemiesSpawnerDemo>();
  // Empty entries stand first and between the creatures, so a loop that stopped at the first gap
  // would wake neither.
  volume->enemies = {Ref<SceneObject>(), Creature("a", Vec3(30, 0, 0)), Ref<SceneObject>(),
                     Creature("b", Vec3(31, 0, 0))};
  const Ref<SceneObject> held = volumeObject;

  // Not the player: any body counts.
  SceneObject* body = scene->CreateObject("Rover");
  // Ten units short of the volume's centre, so the first two frames show that a body outside wakes
  // nothing.
  body->SetPosition(Vec3(10, 0, 0));
  body->AddComponent<CharacterController>();
  Step(2);
  EXPECT_TRUE(journal.empty());
  body->SetPosition(Vec3(20, 0, 0));
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a awake", "b awake", "a follows", "b follows"}));
  EXPECT_FALSE(held);
}

class WaveSpawnerTest : public SpawnersTest {
 protected:
  void SetUp() override {
    SpawnersTest::SetUp();
    SceneObject* o = scene->CreateObject("WaveSpawner");
    spawner = o->AddComponent<TestEnemySpawner>();
    spawner->spawnInterval = 1;
    spawner->enemies = {Creature("walker", Vec3(-40, 0, 55), Quat::Euler(0, 30, 0)), Ref<SceneObject>(),
                        Creature("roller", Vec3(40, 0, 55), Quat::Euler(0, 200, 0))};
    // The plus turns the lambda into a plain function pointer, which cannot capture the fixture,
    // so it writes through the global journal.
    spawner->onWave.Add(+[](int n) { gJournal->push_back("wave of " + std::to_string(n)); });
    // The spawner has its first frame here, so these tests switch on one that has already started.
    Step();
  }
  TestEnemySpawner* spawner = nullptr;
};

TEST_F(WaveSpawnerTest, FirstSwitchSendsAWaveAtOnceOfAwakeCopiesAtTheTemplatesPlaces) {
  spawner->ActivateSpawn(true);
  EXPECT_EQ(spawner->wavesSpawned(), 1);
  EXPECT_TRUE(spawner->active);
  const std::vector<SceneObject*> copies = AwakeCreatures();
  ASSERT_EQ(copies.size(), 2u);
  for (size_t i = 0; i < copies.size(); ++i) {
    // The second entry is empty, so the two copies match templates 0 and 2.
    const SceneObject& original = *spawner->enemies[i == 0 ? 0 : 2];
    EXPECT_NE(copies[i], &original);
    EXPECT_EQ(copies[i]->name, original.name);
    EXPECT_EQ(copies[i]->position(), original.position());
    EXPECT_LT(Quat::Angle(copies[i]->rotation(), original.rotation()), 0.01f);
    EXPECT_TRUE(copies[i]->activeInHierarchy());
    EXPECT_FALSE(original.activeSelf()) << "the templates stay asleep";
  }
  EXPECT_EQ(CreatureRoster::Of(*scene).creatures.size(), 0u) << "the test creatures have no stats";
  Step(2);
  // The wave is reported after both copies are awake but before either follows, since following
  // waits for a later frame.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"walker awake", "roller awake", "wave of 2", "walker follows", "roller follows"}))
      << "each copy's chase follows once, from its first frame on";
  for (SceneObject* c : copies) EXPECT_FALSE(c->GetComponent<ChaseOnWake>()) << "gone once it has done its work";
}

TEST_F(WaveSpawnerTest, SwitchingAgainOnlyRestartsTheInterval) {
  spawner->ActivateSpawn(true);
  Seconds(0.8f);
  spawner->ActivateSpawn(true);
  EXPECT_EQ(spawner->wavesSpawned(), 1) << "no second wave at once";
  EXPECT_FLOAT_EQ(spawner->timer, 0);
  // Now 1.6 s have passed since the first switch but only 0.8 s since the second. Without the
  // restart, the one-second interval would already have sent another wave.
  Seconds(0.8f);
  EXPECT_EQ(spawner->wavesSpawned(), 1) << "the interval started again at the second switch";
  Seconds(0.4f);
  EXPECT_EQ(spawner->wavesSpawned(), 2);
  EXPECT_EQ(AwakeCreatures().size(), 4u);
  Seconds(1.1f);
  EXPECT_EQ(spawner->wavesSpawned(), 3);
}

TEST_F(WaveSpawnerTest, SwitchingOffKeepsEveryCreatureAndSendsNoMore) {
  spawner->ActivateSpawn(true);
  Seconds(1.1f);
  // One wave at the switch and one after the interval, two copies each, make the four creatures
  // below.
  ASSERT_EQ(spawner->wavesSpawned(), 2);
  std::vector<Ref<SceneObject>> made;
  for (SceneObject* c : AwakeCreatures()) made.push_back(c);
  ASSERT_EQ(made.size(), 4u);

  spawner->ActivateSpawn(false);
  Seconds(3);
  EXPECT_EQ(spawner->wavesSpawned(), 2);
  EXPECT_FALSE(spawner->active);
  for (const Ref<SceneObject>& c : made) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->activeInHierarchy());
  }
  spawner->ActivateSpawn(true);
  EXPECT_EQ(spawner->wavesSpawned(), 2) << "switching on again waits for the interval";
  Seconds(1.1f);
  EXPECT_EQ(spawner->wavesSpawned(), 3);
}

// The first call sends its wave whatever its argument. The argument decides only whether more
// follow, so three further intervals add nothing.
TEST_F(WaveSpawnerTest, TheFirstSwitchSendsAWaveEvenWhenItSwitchesOff) {
  spawner->ActivateSpawn(false);
  EXPECT_EQ(spawner->wavesSpawned(), 1);
  Seconds(3);
  EXPECT_EQ(spawner->wavesSpawned(), 1);
  EXPECT_EQ(AwakeCreatures().size(), 2u);
}

TEST_F(SpawnersTest, ACopyMadeEarlierInTheFrameFollowsOnlyAfterItsFirstFrame) {
  // Updated before the spawner, this switches it on: the copies are made in the frame's updates,
  // before the spawner's own, and have their first frame only on the next.
  struct EarlySwitch : Behaviour {
    Ref<TestEnemySpawner> spawner;
    void Update() override {
      if (spawner) spawner->ActivateSpawn(true);
      // Cleared after one use, because switching on in every frame would keep restarting the
      // interval.
      spawner = nullptr;
    }
  };
  // Created before the spawner so that its Update runs first; the other order would not exercise
  // this case.
  auto* earlySwitch = scene->CreateObject("Switch")->AddComponent<EarlySwitch>();
  auto* spawner = scene->CreateObject("WaveSpawner")->AddComponent<TestEnemySpawner>();
  spawner->enemies = {Creature("walker", Vec3(-40, 0, 55))};
  earlySwitch->spawner = spawner;
  Step(3);
  // A follow order sent in the frame of the switch would read "walker follows before its first
  // frame" here. This spawner has no wave listener, so only the copy writes to the journal.
  EXPECT_EQ(journal, (std::vector<std::string>{"walker awake", "walker follows"}));
}

}  // namespace
}  // namespace regolith
