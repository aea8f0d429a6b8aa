// The main canvas's item actions in the real game scene: split, remove, use, take all, the
// screens' switching, and the backpack put on and taken off by drags, which never loses what its
// four slots hold.
#include <gtest/gtest.h>

#include <cmath>

#include "analytics/recording_clients.h"
#include "content/item_catalogue.h"
#include "core/math/float_text.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/widget_group.h"
#include "inventory/screens_fixture.h"
#include "player/interactable.h"
#include "presentation/notice_board.h"

namespace regolith::screens {
namespace {

class ItemActionsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    canvas().ShowInventory();
    Step();
  }
  void Empty() {
    if (canvas().selectedSlot) canvas().selectedSlot->DeselectSlot();
    for (int num : {kLootInventory, kPlayerInventory, kEquipmentInventory})
      for (int s = 0; s < inv(num).slotCount(); ++s) inv(num).UpdateCountOfItems(nullptr, s, 0);
    manager().FireChanged();
    Step();
  }
  bool Open(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }
};

TEST_F(ItemActionsTest, TheSplitDialogDividesAStackRoundingHalvesToEven) {
  struct Case {
    const char* what;
    int inv;  // where the stack lies
    int count;
    const char* slider;  // what the slider is dragged to; none: left at its start
    const char* left;
    const char* right;
    std::string source, receiver;  // then: the stack's slot, the receiving player slot
  };
  const std::vector<Case> cases = {
      {"5 opens at 2 and 3", kPlayerInventory, 5, nullptr, "2", "3", "Metall 2", "Metall 3"},
      {"7 opens at 4 and 3", kPlayerInventory, 7, nullptr, "4", "3", "Metall 4", "Metall 3"},
      {"slider at 1: all stays", kPlayerInventory, 5, "SplitRight", "5", "0", "Metall 5", ""},
      {"slider at 0: all moves", kPlayerInventory, 5, "SplitLeft", "0", "5", "", "Metall 5"},
      {"a loot stack splits into the player's slots", kLootInventory, 6, nullptr, "3", "3", "Metall 3", "Metall 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Empty();
    if (c.inv == kLootInventory) {
      canvas().ShowLoot();
      Step();
    }
    // The receiving slot is the player's lowest empty one: 2 beside a player stack, 1 for loot.
    Put(kPlayerInventory, 0, Oil(1));
    Put(c.inv, 1, Metall(c.count));
    const int receiver = c.inv == kLootInventory ? 1 : 2;
    Press(c.inv == kLootInventory ? "LootSlots/1" : "PlayerSlots/1");
    Press("SplitItem");
    ASSERT_TRUE(Open(canvas().SplitPanel));
    if (c.slider) Drag("SplitSlider", c.slider);
    EXPECT_EQ(canvas().splitLeft->text, c.left);
    EXPECT_EQ(canvas().splitRight->text, c.right);
    EXPECT_EQ(At(c.inv, 1), c.source);
    EXPECT_EQ(At(kPlayerInventory, receiver), c.receiver);
    Press("SplitDone");
    EXPECT_FALSE(Open(canvas().SplitPanel));
    EXPECT_FALSE(canvas().selectedSlot);
    EXPECT_FALSE(Live(canvas().splitButton));
  }
}

TEST_F(ItemActionsTest, MovingTheSliderBackAndForthNeitherMakesNorLosesUnits) {
  Put(kPlayerInventory, 0, Metall(9));
  Press("PlayerSlots/0");
  Press("SplitItem");
  for (float v : {0.0f, 1.0f, 0.3f, 0.0f, 0.75f}) {
    canvas().splitAction(v);
    const int left = inv(0).slot(0) ? inv(0).slot(0)->countInSlot : 0;
    const int right = inv(0).slot(1) ? inv(0).slot(1)->countInSlot : 0;
    EXPECT_EQ(left + right, 9) << v;
    EXPECT_EQ(left, static_cast<int>(std::nearbyint(9 * v))) << v;
  }
}

TEST_F(ItemActionsTest, RemoveDiscardsTheWholeSelectedStack) {
  Put(kPlayerInventory, 4, Metall(7));
  Press("PlayerSlots/4");
  Press("RemoveItem");
  EXPECT_EQ(At(kPlayerInventory, 4), "");
  EXPECT_FALSE(canvas().selectedSlot) << "an emptied slot is no longer selected";
  EXPECT_FALSE(Live(canvas().removeButton));
}

TEST_F(ItemActionsTest, UsingABotsItemSetsABotDownNearThePlayerAndConsumesTheStack) {
  Put(kPlayerInventory, 2, Bots(3));
  Press("PlayerSlots/2");
  EXPECT_TRUE(Live(canvas().useButton));
  Press("UseItem");
  EXPECT_EQ(At(kPlayerInventory, 2), "");
  SceneObject* bot = scene->Find("bot");
  ASSERT_TRUE(bot);
  EXPECT_TRUE(bot->GetComponent<LootInventory>()) << "for what it brings back";
  const Vec3 player = scene->FindWithTag("Player")->position();
  EXPECT_LT((bot->position() - player).magnitude(), 3.5f) << ToString(bot->position());
}

TEST_F(ItemActionsTest, TakeAllFillsStacksThenEmptySlotsAndLightsOnlyWithLoot) {
  ScopedRecordingAnalytics analytics;
  canvas().ShowLoot();
  Step();
  EXPECT_FALSE(Live(canvas().getAllButton)) << "the loot view is empty";
  for (int s = 0; s < kPlayerSlots; ++s)
    if (s != 3) Put(kPlayerInventory, s, s == 0 ? Metall(7) : Oil(10));
  Put(kLootInventory, 0, Metall(6));
  Put(kLootInventory, 1, Sword());
  EXPECT_TRUE(Live(canvas().getAllButton));
  Press("TakeAll");
  EXPECT_EQ(At(kPlayerInventory, 0), "Metall 10");
  EXPECT_EQ(At(kPlayerInventory, 3), "Metall 3");
  EXPECT_EQ(At(kLootInventory, 1), "Sword 1") << "no room for it";
  EXPECT_EQ(analytics->TrackedValues("itemAdd", "item"), (std::vector<std::string>{"Metall", "Sword"}));
}

TEST_F(ItemActionsTest, TheScreensOpenAndCloseAsPanelGroups) {
  EXPECT_TRUE(Open(canvas().inventoryUI));
  EXPECT_TRUE(Open(canvas().equipUI));
  EXPECT_FALSE(Open(canvas().LootUI));
  EXPECT_FALSE(Open(canvas().mainUI));
  Press("InventoryClose");
  EXPECT_TRUE(Open(canvas().mainUI));
  EXPECT_FALSE(Open(canvas().inventoryUI));
  EXPECT_FALSE(Open(canvas().closeButton));
  // Opening a container shows the loot screen, twice in a row too.
  for (int i = 0; i < 2; ++i) {
    manager().OpenLoot(inv(kLootInventory));
    Step();
    EXPECT_TRUE(Open(canvas().LootUI));
    EXPECT_TRUE(Open(canvas().inventoryUI));
    EXPECT_FALSE(Open(canvas().equipUI));
  }
  // The split dialog keeps the screen from taps while it is open; closing the screen another
  // way (Escape) ends it and the selection.
  canvas().ShowInventory();
  Put(kPlayerInventory, 0, Metall(4));
  Press("PlayerSlots/0");
  Press("SplitItem");
  Press("InventoryClose");
  EXPECT_TRUE(Open(canvas().SplitPanel));
  Play({R"("event": "key_down", "key": "Escape")", R"("event": "key_up", "key": "Escape")"});
  EXPECT_FALSE(Open(canvas().inventoryUI));
  EXPECT_FALSE(Open(canvas().SplitPanel));
  EXPECT_FALSE(canvas().selectedSlot);
}

TEST_F(ItemActionsTest, ClosingTheScreenMidDragPutsTheStackBackAndDropsNothing) {
  Put(kPlayerInventory, 0, Metall(6));
  InvSlot* slot = Grid("PlayerSlots").SlotWidget(0);
  DragAndHold("PlayerSlots/0", "PlayerSlots/5");
  ASSERT_TRUE(slot->isDragging);
  Play({R"("event": "key_down", "key": "Escape")", R"("event": "key_up", "key": "Escape")"});
  ASSERT_FALSE(Open(canvas().inventoryUI));
  EXPECT_FALSE(slot->isDragging);
  EXPECT_EQ(slot->gameObject().parent()->name, "PlayerSlots");
  EXPECT_FALSE(slot->gameObject().activeInHierarchy()) << "it went with its screen";
  Release();
  EXPECT_EQ(At(kPlayerInventory, 0), "Metall 6");
  EXPECT_EQ(At(kPlayerInventory, 5), "");
  EXPECT_TRUE(slot->group->blocksRaycasts);
}

// The backpack put on and taken off by drags in both directions; taken off only where nothing
// its four slots hold is lost.
TEST_F(ItemActionsTest, TheBackpackGrowsAndShrinksThePlayersGridAndNeverLosesItems) {
  EXPECT_TRUE(scene->Find("BackpackHint")) << "the empty row says what fills it";
  Put(kPlayerInventory, 0, Backpack());
  Drag("PlayerSlots/0", "EquipSlots/6");
  ASSERT_EQ(inv(kPlayerInventory).slotCount(), kPlayerSlots + kBackpackSlots);
  EXPECT_EQ(Grid("PlayerSlots").slots.size(), 12u);
  EXPECT_TRUE(Widget("PlayerSlots/11")) << "the extra widgets show";
  EXPECT_FALSE(scene->Find("BackpackHint"));

  // Items in the extra slots, and room among the first eight: taking it off moves them there.
  Put(kPlayerInventory, 9, Metall(5));
  Put(kPlayerInventory, 11, Sword());
  Drag("EquipSlots/6", "PlayerSlots/10");
  EXPECT_EQ(inv(kPlayerInventory).slotCount(), kPlayerSlots);
  EXPECT_EQ(Grid("PlayerSlots").slots.size(), 8u);
  EXPECT_TRUE(scene->Find("BackpackHint"));
  int metall = 0, swords = 0, packs = 0;
  for (int s = 0; s < kPlayerSlots; ++s) {
    const std::string a = At(kPlayerInventory, s);
    metall += a == "Metall 5";
    swords += a == "Sword 1";
    packs += a == "Backpack 1";
  }
  EXPECT_EQ(metall + swords + packs, 3) << ::testing::PrintToString(All(kPlayerInventory));

  // On again; the first eight full and items in the extra slots: the move is refused, nothing
  // changes, the backpack's widget snaps back, and the notice line says why.
  Empty();
  Put(kPlayerInventory, 0, Backpack());
  Drag("PlayerSlots/0", "EquipSlots/6");
  ASSERT_EQ(inv(kPlayerInventory).slotCount(), 12);
  for (int s = 0; s < kPlayerSlots; ++s) Put(kPlayerInventory, s, Oil(10));
  Put(kPlayerInventory, 8, Metall(2));
  const std::vector<std::string> before = All(kPlayerInventory);
  DragAndHold("EquipSlots/6", "PlayerSlots/9");
  EXPECT_FALSE(Widget("PlayerSlots/9")->highlighted()) << "no place to take it off";
  Release();
  EXPECT_EQ(All(kPlayerInventory), before);
  EXPECT_EQ(At(kEquipmentInventory, 6), "Backpack 1");
  InvSlot* pack = Widget("EquipSlots/6");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->gameObject().parent()->name, "EquipSlots");
  Step(30);
  ASSERT_TRUE(NoticeBoard::instance);
  EXPECT_FALSE(NoticeBoard::instance->showing().empty());
  EXPECT_TRUE((*log)->Contains("Notice: ")) << "the player is told why";
}

TEST_F(ItemActionsTest, WearingArmourChangesTheStatsPanel) {
  // The armour of the catalogue, worn by a drag into its equipment slot: the panel's armour
  // number grows by the helmet's bonus, and goes back when it comes off.
  Text* armour = scene->Find("EquipUI")->FindChild("Stats/Armor/Value/Text")->GetComponent<Text>();
  ASSERT_NE(armour, nullptr);
  const std::string bare = armour->text;
  ItemPtr helmet = MakeItem(item_names::kHelmet);
  const int bonus = AsEquipment(helmet)->armorModifier;
  ASSERT_NE(bonus, 0);
  Put(kPlayerInventory, 0, helmet);
  Drag("PlayerSlots/0", "EquipSlots/0");
  ASSERT_EQ(At(kEquipmentInventory, 0), "Helmet 1");
  EXPECT_EQ(armour->text, FloatText(std::stof(bare) + static_cast<float>(bonus)));
  Drag("EquipSlots/0", "PlayerSlots/3");
  EXPECT_EQ(armour->text, bare);
}

TEST_F(ItemActionsTest, TheKeysWalkNobodyWhileTheInventoryCoversTheMainScreen) {
  auto* input = scene->GetSystem<InputSystem>();
  const Vec3 before = player->position();
  input->Push(InputEvent::KeyDown(KeyCode::W));
  Step(60);
  EXPECT_LT(Vec3::Distance(player->position(), before), 0.05f) << "the inventory is open";
  canvas().ShowMain();
  Step(60);
  EXPECT_GT(Vec3::Distance(player->position(), before), 1.0f) << "back on the main screen the keys walk";
  input->Push(InputEvent::KeyUp(KeyCode::W));
}

}  // namespace
}  // namespace regolith::screens
