// Interactions: the range watch and the two lists, which thing the use action picks, which
// creature the combat picks, and the use flow's steps from arrival to the animation events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_scene.h"

namespace regolith::player_test {
namespace {

// What the HUD would hear from the interaction lists.
struct ButtonListener : Behaviour {
  std::vector<std::string> heard;
  void Use(bool shown) { heard.push_back(shown ? "use on" : "use off"); }
  void Attack(bool active) { heard.push_back(active ? "attack on" : "attack off"); }
};

class InteractionsTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    buttons = scene->CreateObject("Hud")->AddComponent<ButtonListener>();
    interactions->onUsableInRange.Add(buttons, &ButtonListener::Use);
    interactions->onEnemiesInRange.Add(buttons, &ButtonListener::Attack);
  }
  // A pickup of `item` at `at`, started.
  Pickup* PlacePickup(const Vec3& at, ItemPtr item) {
    auto* p = Place<Pickup>("Pickup", at);
    p->item = std::move(item);
    Step();
    return p;
  }
  std::vector<Interactable*> Listed() const {
    std::vector<Interactable*> out;
    for (const auto& e : interactions->inters) out.push_back(e.get());
    return out;
  }
  ButtonListener* buttons = nullptr;
};

TEST_F(InteractionsTest, RangeWatchListsThingsWhileThePlayerIsNear) {
  Pickup* near = PlacePickup(Vec3(1, 0, 0), MakeStack("Metall", ItemType::Metall, 1));
  Pickup* far = PlacePickup(Vec3(3.5f, 0, 0), MakeStack("Oil", ItemType::Oil, 1));
  EXPECT_TRUE(near->isInRange);
  EXPECT_FALSE(far->isInRange);
  EXPECT_EQ(Listed(), std::vector<Interactable*>{near});

  player->SetPosition(Vec3(2.2f, 0, 0));  // both within 2
  Step();
  EXPECT_EQ(Listed(), (std::vector<Interactable*>{near, far}));

  player->SetPosition(Vec3(10, 0, 0));
  Step();
  EXPECT_TRUE(Listed().empty());

  player->SetPosition(Vec3(5.5f, 0, 0));  // exactly the radius is outside
  Step();
  EXPECT_TRUE(Listed().empty());
  player->SetPosition(Vec3(5.4f, 0, 0));  // entering again lists it again
  Step();
  EXPECT_EQ(Listed(), std::vector<Interactable*>{far});
  EXPECT_EQ(buttons->heard, (std::vector<std::string>{"use on", "use off", "use on"}));
}

TEST_F(InteractionsTest, ListUpkeepAndTheButtons) {
  auto* a = Place<Interactable>("A", Vec3(30, 0, 0));
  auto* b = Place<Interactable>("B", Vec3(40, 0, 0));
  interactions->addInteractables(a);
  interactions->addInteractables(a);  // direct calls can list a thing twice
  interactions->addInteractables(b);
  interactions->removeInteractables(a);
  EXPECT_EQ(Listed(), (std::vector<Interactable*>{a, b}));
  interactions->removeInteractables(a);
  interactions->removeInteractables(b);
  EXPECT_TRUE(Listed().empty());

  interactions->RemoveEnemy(a);  // on an empty list: the attack button goes inactive anyway
  interactions->AddEnemy(a);
  interactions->AddEnemy(b);
  interactions->RemoveEnemy(a);
  interactions->RemoveEnemy(b);
  EXPECT_EQ(buttons->heard, (std::vector<std::string>{"use on", "use off", "attack off", "attack on", "attack off"}));
}

TEST_F(InteractionsTest, ThingsRemovedFromTheSceneLeaveTheList) {
  auto* a = Place<Interactable>("A", Vec3(30, 0, 0));
  auto* b = Place<Interactable>("B", Vec3(31, 0, 0));
  interactions->addInteractables(a);
  interactions->addInteractables(b);
  scene->Destroy(&a->gameObject());
  Step();
  EXPECT_EQ(interactions->FindNearestItemToPlayer(), b);
  interactions->removeInteractables(b);
  EXPECT_TRUE(Listed().empty());
}

struct NearestCase {
  const char* name;
  std::vector<Vec3> things;  // in list order; the player stands at the origin facing +z
  int chosen;
  friend void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }
};

class NearestItemTest : public InteractionsTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestItemTest, ChoosesAsTheUseButtonDoes) {
  const NearestCase& c = GetParam();
  std::vector<Interactable*> things;
  for (const Vec3& at : c.things) {
    things.push_back(Place<Interactable>("Thing", at));
    interactions->addInteractables(things.back());
  }
  EXPECT_EQ(interactions->FindNearestItemToPlayer(), things[static_cast<size_t>(c.chosen)]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, NearestItemTest, ::testing::Values(
    NearestCase{"CloseAheadBeatsNearerBehind", {{0, 0, -0.5f}, {0, 0, 0.6f}}, 1},
    NearestCase{"CloseAheadListedFirst",       {{0, 0, 0.6f}, {0, 0, -0.5f}}, 0},
    NearestCase{"NearestWhateverTheDirection", {{0, 0, 3}, {0, 0, -1}}, 1},
    NearestCase{"FarAwayFirstEntryStays",      {{25, 0, 0}}, 0},
    NearestCase{"BothBeyondTheSearch",         {{25, 0, 0}, {0, 0, 21}}, 0},
    NearestCase{"AtExactlyCloseDistance",      {{0, 0, 3}, {0, 0, 0.7f}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(InteractionsTest, NothingListedNothingChosen) {
  EXPECT_EQ(interactions->FindNearestItemToPlayer(), nullptr);
  EXPECT_EQ(interactions->FindNearestEnemy(), nullptr);
}

TEST_F(InteractionsTest, NearestEnemySkipsTheDeadButNotTheFirst) {
  auto enemyAt = [&](const Vec3& at, bool dead) {
    auto* sensor = Place<Interactable>("Creature", at);
    auto* s = sensor->gameObject().AddComponent<CharacterStats>();
    s->dead = dead;
    Step();  // the sensor takes its stats
    interactions->AddEnemy(sensor);
    return sensor;
  };
  Interactable* firstDead = enemyAt(Vec3(0, 0, 5), true);
  enemyAt(Vec3(0, 0, 2), true);  // nearer, but dead
  EXPECT_EQ(interactions->FindNearestEnemy(), firstDead);
  Interactable* alive = enemyAt(Vec3(0, 0, 3), false);
  enemyAt(Vec3(0, 0, -3), false);  // as near: the earlier one stays
  EXPECT_EQ(interactions->FindNearestEnemy(), alive);
}

// --- the use flow, from the use action to the animation events (the poses themselves are the
// movement's; here the events are called as the clips would call them)

class UseFlowTest : public InteractionsTest {
 protected:
  // Uses the best thing in range: the walk starts, and arrives at once.
  void UseAndArrive() {
    control->GoToPickup();
    ASSERT_EQ(movement->moveType, MoveTypes::navigation);
    ASSERT_FALSE(movement->onArrived.empty());
    movement->onArrived.Invoke();
    EXPECT_TRUE(movement->onArrived.empty());
  }
  int Units(const std::string& name) const {
    int n = 0;
    for (const ItemPtr& item : Inventory(kPlayerInventory).items)
      if (item && item->name == name) n += item->countInSlot;
    return n;
  }
};

TEST_F(UseFlowTest, APickupIsWalkedToAndTaken) {
  Pickup* pickup = PlacePickup(Vec3(0, 0, 1.5f), MakeStack("Crystall", ItemType::Crystall, 3));
  UseAndArrive();
  EXPECT_EQ(movement->target.get(), &pickup->gameObject());
  EXPECT_EQ(control->currentPickup.get(), pickup);
  control->_AnimPickupAtStart();
  EXPECT_EQ(Units("Crystall"), 3);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(buttons->heard.back(), "use off");
  Step();  // the pickup leaves the scene at the end of the frame
  EXPECT_FALSE(control->currentPickup);
  control->_AnimPickupAtEnd();  // nothing left to take
  EXPECT_EQ(Units("Crystall"), 3);
}

TEST_F(UseFlowTest, APickupThatFindsNoRoomStays) {
  for (int i = 0; i < kPlayerSlots; ++i)
    Inventory(kPlayerInventory).items[static_cast<size_t>(i)] = MakeStack("Rock", ItemType::Equip, 1, 1);
  Pickup* pickup = PlacePickup(Vec3(0, 0, 1.5f), MakeStack("Food", ItemType::Food, 1, 1));
  UseAndArrive();
  control->_AnimPickupAtStart();
  Step();
  EXPECT_TRUE(control->currentPickup);
  EXPECT_EQ(Listed(), std::vector<Interactable*>{pickup});
}

TEST_F(UseFlowTest, ALootContainerOpensInTheLootView) {
  auto* crate = Place<LootInventory>("Crate", Vec3(1, 0, 0));
  crate->items = {MakeStack("Metall", ItemType::Metall, 4), nullptr, MakeStack("Oil", ItemType::Oil, 2)};
  Step();
  ASSERT_TRUE(crate->invent);
  EXPECT_EQ(crate->invent->slotCount(), kLootSlots);
  EXPECT_EQ(crate->invent->slot(1)->name, "Oil");      // absent entries are skipped
  EXPECT_NE(crate->invent->slot(0), crate->items[0]);  // the container holds copies
  Counter& opened = Count(manager->OnLootOpened);

  UseAndArrive();
  EXPECT_EQ(Events("exploration"), 1);
  control->_AnimPickupAtStart();
  EXPECT_EQ(manager->GetInvent(kLootInventory), crate->invent.get());
  control->_AnimPickupAtEnd();  // the loot clip's end opens it again
  EXPECT_EQ(opened.n, 2);
}

TEST_F(UseFlowTest, MiningWithoutThePickIsRefused) {
  auto* rock = Place<PickupMine>("Rock", Vec3(1, 0, 0));
  rock->item = MakeStack("Metall", ItemType::Metall, 2);
  Step();
  UseAndArrive();
  EXPECT_TRUE(log->Contains("Сообщение о кирке"));
  EXPECT_EQ(Events("miningStart"), 0);
}

TEST_F(UseFlowTest, MiningYieldsOnTheFourthSwing) {
  manager->AddToInventory(MakeStack("Picker", ItemType::Equip, 1, 1), kPlayerInventory);
  auto* rock = Place<PickupMine>("Rock", Vec3(1, 0, 0));
  rock->item = MakeStack("Metall", ItemType::Metall, 2);
  Step();
  UseAndArrive();
  EXPECT_EQ(Events("miningStart"), 1);
  for (int swing = 1; swing <= 3; ++swing) control->_AnimMineEnd();
  EXPECT_EQ(Units("Metall"), 0);
  EXPECT_EQ(rock->iterations, 0);
  control->_AnimMineEnd();
  EXPECT_EQ(Units("Metall"), 2);
  Step();
  EXPECT_FALSE(control->currentPickup);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(UseFlowTest, AClosedThingIsNotUsedByTheStartEvents) {
  Pickup* pickup = PlacePickup(Vec3(0, 0, 1.5f), MakeStack("Food", ItemType::Food, 1, 1));
  UseAndArrive();
  pickup->closed = true;
  control->_AnimPickupAtStart();
  control->_AnimMineEnd();
  EXPECT_EQ(Units("Food"), 0);
  control->_AnimPickupAtEnd();  // opens it and uses it
  EXPECT_FALSE(pickup->closed);
  EXPECT_EQ(Units("Food"), 1);
}

TEST_F(UseFlowTest, NothingInRangeNoWalk) {
  control->GoToPickup();
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
  EXPECT_TRUE(movement->onArrived.empty());
}

}  // namespace
}  // namespace regolith::player_test
