// The HUD in the real game scene: the survival bars and the player's health caption follow the
// stats, the use button shows exactly while something usable is in range, the attack and quick
// weapon buttons show the weapons, the quick weapon trades places with the one in hand, and the
// creature's bar follows the nearest creature in range.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/icons.h"
#include "content/item_catalogue.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "hud_fixture.h"
#include "player/attack_button.h"
#include "player/fast_button.h"
#include "player/hp_bar.h"
#include "player/interactable.h"
#include "player/menu_script.h"
#include "player/player_stats_bars.h"

namespace regolith::hud {
namespace {

TEST_F(HudTest, SurvivalBarsFollowHealthOxygenAndEnergy) {
  struct Change {
    const char* what;
    std::function<void(PlayerStats&)> apply;
    std::function<float(const PlayerStats&)> share;
    // A pointer to member names a bar without needing an object yet; bars.*c.bar below joins it to
    // the live instance, so one loop body serves all three bars.
    Ref<Image> PlayerStatsBars::*bar;
  };
  const auto health = [](const PlayerStats& s) { return s.currentHealth / s.maxHealth; };
  const auto oxygen = [](const PlayerStats& s) { return s.currentOxygen / s.maxOxygen; };
  const auto energy = [](const PlayerStats& s) { return s.currentEnergy / s.maxEnergy; };
  // The rows run in order on one player, so each starts from what the row before left. By their
  // labels the signs differ: a positive amount is a gain for ChangeHealthBy but a loss for
  // ChangeOxygenBy and ChangeEnergyBy.
  const std::vector<Change> changes = {
      {"a hit", [](PlayerStats& s) { s.TakeDamage(30); }, health, &PlayerStatsBars::hpBar},
      {"healing", [](PlayerStats& s) { s.ChangeHealthBy(12.5f); }, health, &PlayerStatsBars::hpBar},
      {"oxygen lost", [](PlayerStats& s) { s.ChangeOxygenBy(20); }, oxygen, &PlayerStatsBars::oxygenBar},
      {"oxygen gained", [](PlayerStats& s) { s.ChangeOxygenBy(-7); }, oxygen, &PlayerStatsBars::oxygenBar},
      {"energy spent", [](PlayerStats& s) { s.ChangeEnergyBy(35); }, energy, &PlayerStatsBars::energyBar},
      {"energy back", [](PlayerStats& s) { s.ChangeEnergyBy(-10); }, energy, &PlayerStatsBars::energyBar},
  };
  PlayerStatsBars& bars = *PlayerStatsBars::instance;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const float before = c.share(stats());
    c.apply(stats());
    // Without this check a change that did nothing would pass, since the bar would still match the
    // untouched stat.
    ASSERT_NE(c.share(stats()), before) << "the change must change the value";
    // At once, not at the next frame.
    EXPECT_FLOAT_EQ(((bars.*c.bar)->fillAmount()), c.share(stats()));
  }
  // Checked again after the later rows have changed other stats, which catches a change written to
  // the wrong bar. Energy needs no second look because its row came last.
  EXPECT_FLOAT_EQ(bars.hpBar->fillAmount(), health(stats()));
  EXPECT_FLOAT_EQ(bars.oxygenBar->fillAmount(), oxygen(stats()));
}

TEST_F(HudTest, ThePlayersHealthCaptionSaysCurrentOverMaximumInTheGeneralFloatForm) {
  struct Case {
    float maxHealth, health;
    const char* caption;
  };
  // The captions fix the number format: no trailing zeros (75, not 75.0) and at most seven
  // significant digits, so 100 / 3 reads 33.33333.
  for (const Case& c : std::vector<Case>{{100, 75, "75/100"},
                                         {100, 0.5f, "0.5/100"},
                                         {100, 100, "100/100"},
                                         {120, 40.25f, "40.25/120"},
                                         {100, 100.0f / 3, "33.33333/100"}}) {
    SCOPED_TRACE(c.caption);
    // The maximum is set first because the caption shows it too and nothing redraws the bar by
    // hand before the check. The health change is then the difference from the last row: for 40.25
    // of 120 it is 40.25 - 100 = -59.75.
    stats().maxHealth = c.maxHealth;
    stats().ChangeHealthBy(c.health - stats().currentHealth);
    ASSERT_FLOAT_EQ(stats().currentHealth, c.health);
    HPBar& bar = *canvas().bar1;
    EXPECT_EQ(bar.text->text, c.caption);
    EXPECT_FLOAT_EQ(bar.slider->value(), c.health / c.maxHealth);
  }
  // A blow harder than what was left: the bar shows nothing left, not a negative number.
  stats().currentHealth = -6;
  // Writing the field directly goes around ChangeHealthBy, so the bar is redrawn by hand. The
  // maximum is still the 100 of the last row.
  canvas().bar1->UpdateBar(&stats());
  EXPECT_EQ(canvas().bar1->text->text, "0/100");
  EXPECT_FLOAT_EQ(canvas().bar1->slider->value(), 0);
}

// Moves every usable thing of the scene far from the player, so tests decide what is in range.
std::vector<Interactable*> ClearTheSurroundings(Scene& scene) {
  std::vector<Interactable*> things = scene.FindObjectsOfType<Interactable>();
  // The same offset is added to each thing's own position, so they keep their arrangement about
  // 707 units away and do not pile up on one spot. The caller must step the scene before it relies
  // on the new ranges.
  for (Interactable* t : things) t->gameObject().SetPosition(t->transform().position() + Vec3(500, 0, 500));
  return things;
}

// The number in range goes 0, 1, 2, 1, 0. The second thing arrives before the first leaves, so a
// button that hid on the first departure, without regard to what remains, would fail here.
TEST_F(HudTest, TheUseButtonShowsExactlyWhileSomethingUsableIsInRange) {
  std::vector<Interactable*> things = ClearTheSurroundings(*scene);
  ASSERT_GE(things.size(), 2u) << "the scene has things to use around the home";
  Step(2);
  EXPECT_FALSE(Shown("UseButton")) << "nothing in range";

  const Vec3 here = player->position();
  things[0]->gameObject().SetPosition(here + Vec3(1, 0, 0));
  Step(2);
  EXPECT_TRUE(Shown("UseButton")) << "one thing in range";
  things[1]->gameObject().SetPosition(here + Vec3(0, 0, 1));
  Step(2);
  things[0]->gameObject().SetPosition(here + Vec3(50, 0, 0));
  Step(2);
  EXPECT_TRUE(Shown("UseButton")) << "one of two left";
  things[1]->gameObject().SetPosition(here + Vec3(0, 0, 50));
  Step(2);
  EXPECT_FALSE(Shown("UseButton")) << "the last one left";
}

TEST_F(HudTest, TheUseButtonTakesThePickLyingWhereThePlayerWakes) {
  ASSERT_TRUE(Shown("UseButton")) << "the pick is the first thing a newcomer can use";
  Press("UseButton");
  // Using the pick is not instant for this test: six seconds of game time pass before the
  // inventory is read.
  Seconds(6);
  const Invent& own = *InvManager::instance->GetInvent(kPlayerInventory);
  // Slots may be empty, so each item is tested for null before its name is read.
  EXPECT_TRUE(std::any_of(own.items.begin(), own.items.end(),
                          [](const ItemPtr& item) { return item && item->name == item_names::kPicker; }));
}

// Puts the named item (none: nothing) into an equipment slot and tells the interface.
void Equip(Invent& equipment, int slot, std::string_view name) {
  // The slot is emptied first, so an empty name leaves nothing behind and a new item never meets
  // the old one.
  equipment.UpdateCountOfItems(nullptr, slot, 0);
  if (!name.empty()) equipment.UpdateCountOfItems(MakeItem(name).get(), slot, 1);
  // Fired after both writes, so listeners called here see the final slot and not the emptied one
  // in between.
  InvManager::instance->FireChanged();
}

TEST_F(HudTest, TheAttackButtonShowsThePistolOnlyWhileThePistolIsInHand) {
  struct Case {
    std::string_view weapon;
    bool pistolPicture;
    const char* picture;  // of the second child
  };
  AttackButton& attack = *MenuScript::instance->attack;
  // The pistol comes first, so the next row also proves that its picture goes away again. Its own
  // row has no second picture to compare, because image2 is disabled then.
  for (const Case& c : std::vector<Case>{{item_names::kPistol, true, nullptr},
                                         {item_names::kRifle, false, "attack_auto"},
                                         {item_names::kSword, false, "attack_sword"},
                                         {"", false, "attack_hand"}}) {
    SCOPED_TRACE(std::string(c.weapon));
    Equip(equipment(), kWeaponSlot, c.weapon);
    EXPECT_EQ(attack.image->enabled(), c.pistolPicture);
    EXPECT_EQ(attack.image2->enabled(), !c.pistolPicture);
    if (c.picture) {
      EXPECT_EQ(attack.image2->sprite, Icon(c.picture));
    }
  }
}

TEST_F(HudTest, TheAttackButtonIsOnAndOpaqueOnlyWhileACreatureIsInRange) {
  AttackButton& attack = *MenuScript::instance->attack;
  // Both pictures must match although only one is enabled at a time; otherwise a weapon change
  // could bring up one with the wrong opacity.
  auto looksOn = [&attack] {
    return attack.button->interactable && attack.image->color.a == 1 && attack.image2->color.a == 1;
  };
  // Spelled out instead of negating looksOn, because a half-switched button must fail both. The
  // exact comparison holds only while the stored alpha is the same float as 0.4f.
  auto looksOff = [&attack] {
    return !attack.button->interactable && attack.image->color.a == 0.4f && attack.image2->color.a == 0.4f;
  };
  EXPECT_TRUE(looksOff()) << "no creature at the start";
  // The event is raised by hand, so the test covers the button's response alone and needs no
  // creature in the scene.
  PlayerInteractions::instance->onEnemiesInRange.Invoke(true);
  EXPECT_TRUE(looksOn());
  PlayerInteractions::instance->onEnemiesInRange.Invoke(false);
  EXPECT_TRUE(looksOff());
}

TEST_F(HudTest, TheQuickWeaponTradesPlacesWithTheWeaponInHand) {
  FastButton& fast = *MenuScript::instance->fast;
  Equip(equipment(), kFastSlot, "");
  Equip(equipment(), kWeaponSlot, "");
  EXPECT_FALSE(fast.button->interactable) << "an empty quick slot";
  EXPECT_FALSE(fast.imageObject->activeSelf());
  // Locate gives its reason in the note, and Press insists on an empty note, so the refusal is
  // checked here without tapping.
  EXPECT_NE(ButtonFinder::Locate("FastButton").note, "") << "a tap would not press it";

  Equip(equipment(), kWeaponSlot, item_names::kPistol);
  Equip(equipment(), kFastSlot, item_names::kRifle);
  EXPECT_TRUE(fast.button->interactable);
  EXPECT_TRUE(fast.imageObject->activeSelf());
  EXPECT_EQ(fast.image->sprite, Icon("attack_auto"));
  Press("FastButton");
  // Both slots must be filled before their names are read; an assertion stops the test here
  // instead of letting it dereference null.
  ASSERT_TRUE(equipment().slot(kWeaponSlot) && equipment().slot(kFastSlot));
  EXPECT_EQ(equipment().slot(kWeaponSlot)->name, item_names::kRifle);
  EXPECT_EQ(equipment().slot(kFastSlot)->name, item_names::kPistol);
  EXPECT_EQ(fast.image->sprite, Icon("attack_pistol")) << "the button follows the swap";
  EXPECT_EQ(stats().WepaonNum(), static_cast<int>(WeaponAttackType::Automative)) << "the hand follows too";

  // Something with no weapon picture in the quick slot keeps the last picture and says so.
  Equip(equipment(), kFastSlot, item_names::kHelmet);
  EXPECT_TRUE(log->sink().Contains(LogLevel::Error, "None not found in spriteDict (weapon: Helmet)"));
  EXPECT_EQ(fast.image->sprite, Icon("attack_pistol"));
}

TEST_F(HudTest, TheQuickWeaponWithAnEmptyQuickSlotEmptiesTheHand) {
  Equip(equipment(), kFastSlot, "");
  Equip(equipment(), kWeaponSlot, item_names::kSword);
  // The swap is called directly, so the result does not depend on whether the button can be
  // pressed with its slot empty.
  MenuScript::instance->UseFast();
  EXPECT_FALSE(equipment().slot(kWeaponSlot)) << "kick mode: nothing in hand";
  ASSERT_TRUE(equipment().slot(kFastSlot));
  EXPECT_EQ(equipment().slot(kFastSlot)->name, item_names::kSword);
  EXPECT_TRUE(MenuScript::instance->fast->button->interactable);
  // An empty hand is reported as -1, while a held weapon gives its WeaponAttackType as a number,
  // as the swap test above shows.
  EXPECT_EQ(stats().WepaonNum(), -1);
}

TEST_F(HudTest, TheInventoryButtonOpensTheInventory) {
  ASSERT_TRUE(Shown("MainUI/InventoryButton"));
  Press("MainUI/InventoryButton");
  EXPECT_FALSE(canvas().mainUI->activeSelf());
  // The inventory screen may be absent; then only the hiding of the main screen is checked.
  if (canvas().inventoryUI) {
    EXPECT_TRUE(canvas().inventoryUI->activeSelf());
  }
}

// A creature's range sensor as the creatures will have it: it enters the creatures in range.
class CreatureSensor : public Interactable {
 public:
  // One hook serves both arrival and departure, so isInRange must already hold the new state when
  // it is called. Without a player there is nobody to report to.
  void inRange() override {
    if (!player) return;
    if (isInRange)
      player->AddEnemy(this);
    else
      player->RemoveEnemy(this);
  }
};

class EnemyBarTest : public HudTest {
 protected:
  // A creature of `health` over 100 at `at`.
  CreatureSensor& Creature(const Vec3& at, float health) {
    SceneObject* o = scene->CreateObject("Creature");
    o->SetPosition(at);
    // The stats are attached and filled before the sensor is added, so the creature's health is in
    // place from the sensor's start. The maximum is left at its default, which the captions below
    // show as 100.
    auto* s = o->AddComponent<CharacterStats>();
    s->currentHealth = health;
    return *o->AddComponent<CreatureSensor>();
  }
  HPBar& bar() { return *canvas().bar2; }
  bool barShown() { return bar().gameObject().activeInHierarchy(); }
};

TEST_F(EnemyBarTest, ShowsTheNearestCreatureInRangeAndHidesWhenTheLastLeaves) {
  ClearTheSurroundings(*scene);
  const Vec3 here = player->position();
  CreatureSensor& far = Creature(here + Vec3(1.6f, 0, 0), 60);
  // The creature already exists at 1.6 units, but no frame has run since, so it is not tracked
  // until the steps below.
  EXPECT_FALSE(barShown()) << "no creature yet";
  Step(3);
  ASSERT_TRUE(barShown());
  EXPECT_EQ(bar().text->text, "60/100");

  CreatureSensor& near = Creature(here + Vec3(0, 0, 0.8f), 100);
  Step(3);
  EXPECT_EQ(bar().text->text, "100/100") << "the nearer creature is shown";
  // A plain field write tells nobody, so the change event is raised by hand to make the canvas
  // read the health again.
  near.stats->currentHealth = 42.5f;
  near.onEnemyHPChange.Invoke();
  EXPECT_EQ(bar().text->text, "42.5/100") << "its health changes show";
  // This value stays off the bar for now and turns up as 10/100 once the nearer creature leaves,
  // which shows that the bar reads current health when it switches.
  far.stats->currentHealth = 10;
  far.onEnemyHPChange.Invoke();
  EXPECT_EQ(bar().text->text, "42.5/100") << "the other one's do not";

  near.gameObject().SetPosition(here + Vec3(0, 0, 40));
  Step(3);
  EXPECT_EQ(bar().text->text, "10/100") << "back to the one still in range";
  EXPECT_TRUE(near.onEnemyHPChange.empty()) << "the canvas stopped listening to the one that left";
  far.gameObject().SetPosition(here + Vec3(40, 0, 0));
  Step(3);
  EXPECT_FALSE(barShown()) << "the last one left";
  EXPECT_FALSE(canvas().currentEnemy);

  // Coming back after a full departure checks that leaving did not bar the creature from being
  // added, and its bar shown, a second time.
  far.gameObject().SetPosition(here + Vec3(1, 0, 0));
  Step(3);
  EXPECT_TRUE(barShown()) << "the same creature tracked again";
  EXPECT_EQ(bar().text->text, "10/100");
}

}  // namespace
}  // namespace regolith::hud
