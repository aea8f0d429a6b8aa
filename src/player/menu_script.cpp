/*
 * Connects the HUD buttons to the player's control, interactions and inventory. Range changes
 * arrive through callbacks added in Start, while presses are passed on to PlayerControl or, for
 * the quick weapon, to the equipment inventory. Missing objects turn a press into nothing.
 */
#include "player/menu_script.h"

#include "items/inv_manager.h"
#include "player/attack_button.h"
#include "player/character_stats.h"
#include "player/fast_button.h"
#include "player/interactable.h"
#include "player/player_control.h"

namespace regolith {

namespace {

// The control of the player the player manager knows, or none.
PlayerControl* CurrentPlayerControl() {
  // Looked up on each press rather than kept, so attacks follow whichever player the manager holds
  // at that moment.
  if (!PlayerManager::instance || !PlayerManager::instance->player) return nullptr;
  return PlayerManager::instance->player->GetComponent<PlayerControl>();
}

}  // namespace

void MenuScript::Start() {
  pControl = PlayerControl::instance;
  PlayerInteractions* interactions = PlayerInteractions::instance.get();
  if (!interactions) {
    UsableInRange(false);
    return;
  }
  interactions->onUsableInRange.Add(this, &MenuScript::UsableInRange);
  // The class name needs its full qualification, since inside MenuScript the plain name means the
  // method AttackButton.
  if (attack) interactions->onEnemiesInRange.Add(attack.get(), &::regolith::AttackButton::Activate);
  // Whatever came into range before the HUD listened.
  UsableInRange(!interactions->inters.empty());
}

void MenuScript::UsableInRange(bool inRange) {
  if (use) use->SetActive(inRange);
}

void MenuScript::ClickUse() {
  PlayerInteractions* interactions = PlayerInteractions::instance.get();
  if (interactions && interactions->pControl) interactions->pControl->GoToPickup();
}

void MenuScript::AttackButton() {
  if (PlayerControl* control = CurrentPlayerControl()) control->onAttack.Invoke();
}

void MenuScript::AttackStart() {
  if (PlayerControl* control = CurrentPlayerControl()) control->onAttackBegin.Invoke();
}

void MenuScript::AttackStop() {
  if (PlayerControl* control = CurrentPlayerControl()) control->onAttackEnd.Invoke();
}

void MenuScript::UpdateFastSlot() {
  if (fast) fast->UpdateImage();
  if (attack) attack->UpdateImage();
}

void MenuScript::UseFast() {
  InvManager* manager = InvManager::instance.get();
  if (!manager) return;
  Invent* equipment = manager->GetInvent(kEquipmentInventory);
  if (!equipment) return;
  // Both slots lie in the equipment inventory, hence the same id twice. Listeners are told only
  // after the trade, so they read the new contents.
  equipment->SwitchItems(kFastSlot, kWeaponSlot, kEquipmentInventory, kEquipmentInventory);
  manager->FireChanged();
}

}  // namespace regolith
