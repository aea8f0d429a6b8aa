// The first goals in the real game scene: each ticks from what the game reports (through the
// same paths play takes), plays its sound and shows on the HUD's list; the list hides, shows and
// is dismissed; done goals and the hidden list come back at the next start, and a damaged stored
// value costs nothing but what it no longer names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/first_goals_ui.h"
#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/storage/preference_store.h"
#include "core/ui/text.h"
#include "creatures/first_goals.h"
#include "creatures/spawners.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "items/invent.h"
#include "player/character_stats.h"
#include "player/interactable.h"

namespace regolith::game_home {
namespace {

// The fixture's scene sends its waves (the wave goal needs them); nothing here lets them reach
// the home, since no test lets the game run long.
class FirstGoalsTest : public GameHomeTest {
 public:
  // What the table of events below reaches.
  using GameHomeTest::scene;
  using GameHomeTest::Step;

 protected:
  bool Waves() const override { return true; }

  FirstGoals& goals() const { return *FirstGoals::instance; }
  FirstGoalsList& view() const { return *scene->FindObjectOfType<FirstGoalsList>(); }
  int TickSounds() const {
    return dynamic_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device())->Count("GoalTick");
  }
  // Which goals are done, in list order, as "10010".
  std::string Done() const {
    std::string s;
    for (const FirstGoalInfo& info : FirstGoalList()) s += goals().done(info.goal) ? '1' : '0';
    return s;
  }
  // Which rows of the HUD's list show their tick, the same way.
  std::string Ticked() const {
    std::string s;
    for (const auto& tick : view().ticks) s += tick && tick->activeSelf() ? '1' : '0';
    return s;
  }
  bool Shown(const Ref<SceneObject>& o) const { return o && o->activeInHierarchy(); }

 public:
  // Starts the game again from what was stored, as the next run would: the preference file is
  // written, read back from disk, and the scene is built anew.
  void Restart() {
    PreferenceStore::Save();
    FlushWrites();
    PreferenceStore::Reset();
    scene->RequestReload();
    Step(3);
  }

  void FinishRoom(bool withDoor) {
    const Vec3 southOfCell(0, -1, 270);
    BuildRoom(0, {Vec2(0, 0)}, {{southOfCell, withDoor ? WallType::Door : WallType::BigWindow}});
    ASSERT_TRUE(home().fl[0].Get(Vec2(0, 0))->building->isolated());
  }
  TestEnemySpawner& spawner() const { return *scene->FindObjectOfType<TestEnemySpawner>(); }
  void KillFirstWave(size_t leaveAlive = 0) {
    const auto wave = goals().firstWave();
    ASSERT_FALSE(wave.empty());
    for (size_t i = leaveAlive; i < wave.size(); ++i) wave[i]->TakeDamage(10000);
  }
};

struct TickCase {
  const char* name;
  FirstGoal goal;
  std::function<void(FirstGoalsTest&)> happen;
  friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }
};

class EachGoal : public FirstGoalsTest, public ::testing::WithParamInterface<TickCase> {};

// clang-format off
const TickCase kTickCases[] = {
    {"ThePickEntersTheInventory", FirstGoal::PickUpPick, [](FirstGoalsTest&) {
       InvManager::instance->AddToInventory(MakeItem(item_names::kPicker), kPlayerInventory);
     }},
    {"ARockGivesItsItem", FirstGoal::MineRock, [](FirstGoalsTest& t) {
       PickupMine* rock = t.scene->FindObjectOfType<PickupMine>();
       for (int swing = 0; swing < 4; ++swing) rock->Interact();  // the yield is the fourth
     }},
    {"ARoomIsFinishedWithADoor", FirstGoal::BuildRoomWithDoor, [](FirstGoalsTest& t) { t.FinishRoom(true); }},
    {"AWeaponGoesIntoTheHand", FirstGoal::EquipWeapon, [](FirstGoalsTest&) {
       InvManager::instance->GetInvent(kEquipmentInventory)->items[kWeaponSlot] = MakeItem(item_names::kSword);
       InvManager::instance->FireChanged();
     }},
    {"EveryCreatureOfTheFirstWaveDies", FirstGoal::SurviveFirstWave, [](FirstGoalsTest& t) {
       t.FinishRoom(true);  // the first finished room sends the first wave
       t.Step(2);
       t.KillFirstWave();
     }},
    {"TheNextWaveStartsWithThePlayerAlive", FirstGoal::SurviveFirstWave, [](FirstGoalsTest& t) {
       t.FinishRoom(true);
       t.Step(2);
       t.spawner().SpawnWave();
     }},
};
// clang-format on

TEST_P(EachGoal, TicksFromItsEventWithASoundAndStaysTicked) {
  const TickCase& c = GetParam();
  const int index = static_cast<int>(c.goal);
  ASSERT_EQ(Done(), "00000");
  c.happen(*this);
  Step();
  EXPECT_TRUE(goals().done(c.goal));
  EXPECT_TRUE(view().ticks[index]->activeSelf()) << "the row shows its tick";
  EXPECT_GE(TickSounds(), 1);
  EXPECT_TRUE((*log)->Contains("First goal done: " + std::string(FirstGoalList()[index].text)));
  // What undoes the event does not untick it.
  InvManager::instance->GetInvent(kPlayerInventory)->items.assign(kPlayerSlots, nullptr);
  InvManager::instance->GetInvent(kEquipmentInventory)->items.assign(kEquipmentSlots, nullptr);
  InvManager::instance->FireChanged();
  Step();
  EXPECT_TRUE(goals().done(c.goal));
}

INSTANTIATE_TEST_SUITE_P(Cases, EachGoal, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstGoalsTest, NearMissesTickNothing) {
  // Another item, a room finished without a door, a wave with one creature standing.
  InvManager::instance->AddToInventory(MakeItem(item_names::kSword), kPlayerInventory);
  FinishRoom(false);
  Step(2);
  ASSERT_EQ(spawner().wavesSpawned(), 1) << "the finished room sent the first wave";
  KillFirstWave(/*leaveAlive=*/1);
  Step();
  EXPECT_EQ(Done(), "00000");
  EXPECT_EQ(TickSounds(), 0);
}

TEST_F(FirstGoalsTest, TheToggleHidesAndShowsTheListAndAFinishedListIsDismissed) {
  CanvasController& canvas = *CanvasController::instance;
  ASSERT_TRUE(Shown(view().list));
  EXPECT_FALSE(Shown(view().dismiss));
  view().Toggle();
  EXPECT_TRUE(goals().hidden());
  EXPECT_FALSE(Shown(view().list));
  EXPECT_TRUE(Shown(view().toggle)) << "the toggle stays to show the list again";
  EXPECT_EQ(view().toggleCaption->text, "Show goals");
  view().Toggle();
  EXPECT_TRUE(Shown(view().list));

  for (const FirstGoalInfo& info : FirstGoalList()) goals().Tick(info.goal);
  EXPECT_TRUE(Shown(view().allDone));
  ASSERT_TRUE(Shown(view().dismiss));
  view().Dismiss();
  EXPECT_FALSE(Shown(view().list));
  EXPECT_FALSE(Shown(view().toggle)) << "nothing is left to show";
  // The list belongs to the main screen: a full-screen panel covers it.
  FirstGoalsList& list = view();
  list.Toggle();
  canvas.ShowInventory();
  EXPECT_FALSE(Shown(list.list));
}

TEST_F(FirstGoalsTest, DoneGoalsAndTheHiddenListComeBackAtTheNextStart) {
  InvManager::instance->AddToInventory(MakeItem(item_names::kPicker), kPlayerInventory);
  FinishRoom(true);
  goals().SetHidden(true);
  Step();
  const int sounds = TickSounds();
  Restart();
  EXPECT_EQ(Done(), "10100");
  EXPECT_EQ(Ticked(), "10100");
  EXPECT_TRUE(goals().hidden());
  EXPECT_FALSE(Shown(view().list));
  EXPECT_EQ(TickSounds(), sounds) << "goals read back are not ticked again";
  const auto stored = nlohmann::json::parse(ReadFile("prefs.json"));
  EXPECT_EQ(stored["goalsDone"], "pickUpPick,buildRoomWithDoor");
  EXPECT_EQ(stored["goalsHidden"], "on");
}

struct StoredCase {
  const char* name;
  std::string goalsDone, goalsHidden;
  const char* done;  // as FirstGoalsTest::Done gives it
  bool hidden;
  bool warned;
  const char* afterATick;  // "goalsDone" once the weapon goal has ticked
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredValue : public FirstGoalsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValue, IsReadForWhatItNamesAndTheRestIsIgnored) {
  const StoredCase& c = GetParam();
  PreferenceStore::SetString(FirstGoals::kDoneKey, c.goalsDone);
  PreferenceStore::SetString(FirstGoals::kHiddenKey, c.goalsHidden);
  Restart();
  EXPECT_EQ(Done(), c.done);
  EXPECT_EQ(Ticked(), c.done);
  EXPECT_EQ(goals().hidden(), c.hidden);
  EXPECT_EQ((*log)->Contains("First goals: ignored"), c.warned);
  // Play goes on, and the next tick stores only what is known.
  goals().Tick(FirstGoal::EquipWeapon);
  EXPECT_EQ(PreferenceStore::GetString(FirstGoals::kDoneKey), c.afterATick);
}

constexpr const char* kAllGoals = "pickUpPick,mineRock,buildRoomWithDoor,equipWeapon,surviveFirstWave";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StoredValue, ::testing::Values(
    StoredCase{"Nothing",          "",                        "",     "00000", false, false, "equipWeapon"},
    StoredCase{"AllAndHidden",     kAllGoals,                 "on",   "11111", true,  false, kAllGoals},
    StoredCase{"BlanksAndRepeats", " mineRock , ,mineRock,surviveFirstWave,", "off",
                                                                      "01001", false, false, "mineRock,equipWeapon,surviveFirstWave"},
    StoredCase{"AnUnknownKey",     "mineRock,flyToTheMoon",   "",     "01000", false, true,  "mineRock,equipWeapon"},
    StoredCase{"WrongCase",        "MINEROCK",                "yes",  "00000", false, true,  "equipWeapon"},
    StoredCase{"Garbage",          "{\"\x01[ \t}",            "\x02", "00000", false, true,  "equipWeapon"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FirstGoalsTest, ACorruptPreferenceFileStartsTheGoalsAfresh) {
  WriteFile("prefs.json", "{\"goalsDone\": \"mineRock\",");
  PreferenceStore::Reset();
  scene->RequestReload();
  Step(3);
  EXPECT_EQ(Done(), "00000");
  EXPECT_TRUE(Exists("prefs.json.corrupt-1")) << "the damaged file is kept aside";
  goals().Tick(FirstGoal::MineRock);
  EXPECT_EQ(nlohmann::json::parse(ReadFile("prefs.json"))["goalsDone"], "mineRock");
}

}  // namespace
}  // namespace regolith::game_home
