// The player's combat in the real game scene: with each weapon (bare hands, the sword, the
// pistol, the automatic gun held down) the player kills a creature by pressing the HUD's attack
// button; the creature dies once, its health bar shows while the fight lasts, and its body
// then opens as loot by the use button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/creature_models.h"
#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "content/state_dump.h"
#include "core/ui/button_finder.h"
#include "core/ui/image.h"
#include "creatures/bot_controller.h"
#include "creatures/creature_kinds.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "player/attack_button.h"
#include "player/creature_stats.h"
#include "player/hp_bar.h"
#include "player/player_control.h"

namespace regolith::game_home {
namespace {

class PlayerCombatTest : public GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    ClearTheStage();  // the fight is between the player and the creature each case brings
    Step();
  }
  void Hold(std::string_view item) {
    Invent& equipment = *InvManager::instance->GetInvent(kEquipmentInventory);
    equipment.items[kWeaponSlot] = item.empty() ? nullptr : MakeItem(item);
    InvManager::instance->FireChanged();
    Step();
  }
  Vec2 ButtonPoint(const std::string& path) {
    const ButtonLocation at = ButtonFinder::Locate(path);
    EXPECT_TRUE(at.screenPoint) << path << ": " << at.note;
    return at.screenPoint ? *at.screenPoint : Vec2();
  }
  void Touch(const Vec2& at, bool down) {
    auto* input = scene->GetSystem<InputSystem>();
    input->Push(down ? InputEvent::PointerDown(at, 0, true) : InputEvent::PointerUp(at, 0, true));
    Step();
  }
  bool EnemyBarShown() const {
    const CanvasController* canvas = CanvasController::instance.get();
    return canvas && canvas->bar2 && canvas->bar2->gameObject().activeInHierarchy();
  }
};

TEST_F(PlayerCombatTest, EachWeaponKillsACreatureByTheAttackButtonAndTheBodyOpensAsLoot) {
  struct Case {
    const char* what;
    std::string_view item;
    float distance;  // from the player, along its facing
    bool heldDown;   // the automatic gun fires while the button is held
  };
  const std::vector<Case> cases = {
      {"bare hands", "", 1.0f, false},
      {"sword", item_names::kSword, 4, false},
      {"pistol", item_names::kPistol, 5, false},
      {"automatic gun", item_names::kRifle, 5, true},
  };
  // A clear spot south of the home, out of use range of the things lying around.
  const Vec3 spot(7, 0, -37);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(spot);
    Hold(c.item);
    SceneObject* creature = scene->Instantiate(CreatureTemplate(creature_kinds::kWalker),
                                               player->position() + Vec3(c.distance, 0, 0), Quat::identity());
    ASSERT_NE(creature, nullptr);
    auto* stats = creature->GetComponent<EnemyStats>();
    ASSERT_NE(stats, nullptr);
    Step(2);
    const int killsBefore = (*log)->Count("Send: enemyKill");
    const int numbersBefore = (*log)->Count("Damage number: -");

    const Vec2 attack = ButtonPoint("AttackButton");
    bool barShown = false;
    if (c.heldDown) {
      Touch(attack, true);
      for (int frame = 0; frame < 10 * 60 && !stats->dead; ++frame) {
        Step();
        barShown = barShown || EnemyBarShown();
      }
      Touch(attack, false);
    } else {
      for (int tap = 0; tap < 12 && !stats->dead; ++tap) {
        Touch(attack, true);
        Touch(attack, false);
        for (int frame = 0; frame < 70 && !stats->dead; ++frame) {
          Step();
          barShown = barShown || EnemyBarShown();
        }
      }
    }
    ASSERT_TRUE(stats->dead) << "health left " << stats->currentHealth;
    const auto combat = DumpGameState(*scene)["player"]["combat"];
    EXPECT_EQ(combat["target"], creature->name);
    EXPECT_EQ(combat["engaged"], !c.heldDown) << "single attacks hold the posture a while";
    EXPECT_TRUE(barShown);
    EXPECT_GE((*log)->Count("Damage number: -") - numbersBefore, 3) << "a number floats up for every hit";
    Seconds(1.5f);
    EXPECT_EQ((*log)->Count("Send: enemyKill") - killsBefore, 1) << "one death";

    // The body is a loot container now: from beside it, the use button walks there and opens it.
    const Vec3 body = creature->position();
    if (Vec3::Distance(player->position(), body) > 1.5f) Place(body - Vec3(1.5f, 0, 0));
    ASSERT_TRUE(ButtonFinder::FindActive("UseButton").size() == 1) << "the body is in use range";
    const Vec2 use = ButtonPoint("UseButton");
    Touch(use, true);
    Touch(use, false);
    CanvasController& canvas = *CanvasController::instance;
    for (int frame = 0; frame < 5 * 60 && !canvas.LootUI->activeInHierarchy(); ++frame) Step();
    EXPECT_TRUE(canvas.LootUI->activeInHierarchy()) << "the loot view opens";
    EXPECT_EQ(InvManager::instance->GetInvent(kLootInventory), creature->GetComponent<LootInventory>()->invent.get());
    const Vec2 close = ButtonPoint("InventoryClose");
    Touch(close, true);
    Touch(close, false);
    scene->Destroy(creature);
    Seconds(7);  // out of combat again
  }
}

TEST_F(PlayerCombatTest, TheQuickWeaponButtonSwapsTheAttackTheModelAndTheButtonsPicture) {
  Invent& equipment = *InvManager::instance->GetInvent(kEquipmentInventory);
  equipment.items[kFastSlot] = MakeItem(item_names::kPistol);
  Hold(item_names::kSword);
  PlayerControl& control = *player->GetComponent<PlayerControl>();
  const auto shown = [&control] {
    std::string names;
    for (const Ref<SceneObject>& w : control.weapons)
      if (w && w->activeSelf()) names += w->name;
    return names;
  };
  EXPECT_TRUE(control.onAttack.Contains(&control, &PlayerControl::MeleeOnce));
  EXPECT_EQ(shown(), "Sword");

  const Vec2 swap = ButtonPoint("FastButton");
  Touch(swap, true);
  Touch(swap, false);
  EXPECT_TRUE(control.onAttack.Contains(&control, &PlayerControl::ShootOnce));
  EXPECT_EQ(shown(), "Pistol");
  auto* button = scene->FindObjectOfType<AttackButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->image->enabled()) << "the pistol's own picture";
  EXPECT_FALSE(button->image2->enabled());

  Touch(swap, true);
  Touch(swap, false);
  EXPECT_TRUE(control.onAttack.Contains(&control, &PlayerControl::MeleeOnce));
  EXPECT_EQ(shown(), "Sword");
  EXPECT_TRUE(button->image2->enabled());
  EXPECT_EQ(button->image2->sprite, button->sword);
}

}  // namespace
}  // namespace regolith::game_home
