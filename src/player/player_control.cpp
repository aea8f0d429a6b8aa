#include "player/player_control.h"

#include "analytics/trackers.h"
#include "core/input/input.h"
#include "core/log/log.h"
#include "items/inv_manager.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "presentation/notice_board.h"

namespace regolith {

namespace {

// What the player is told when trying to mine without the pick.
constexpr const char* kNeedPickNotice = "You need a pick to mine this rock: find the Picker";

}  // namespace

// The interactions' own use action is the use button's (defined here, beside the action).
void PlayerInteractions::interactWithItem() {
  if (pControl) pControl->GoToPickup();
}

void PlayerControl::Start() {
  movement = GetComponent<Movement>();
  // The pose clips' events reach the player object as messages.
  onMessage("_AnimPickupAtStart", &PlayerControl::_AnimPickupAtStart);
  onMessage("_AnimPickupAtEnd", &PlayerControl::_AnimPickupAtEnd);
  onMessage("_AnimMineEnd", &PlayerControl::_AnimMineEnd);
}

void PlayerControl::Update() {
  if (Input::GetKeyDown(KeyCode::P)) GoToPickup();
}

void PlayerControl::CheckCurerntTarget() {}

void PlayerControl::GoToPickup() {
  PlayerInteractions* interactions = PlayerInteractions::instance.get();
  currentPickup = interactions ? interactions->FindNearestItemToPlayer() : nullptr;
  if (!currentPickup || !movement) return;
  movement->target = &currentPickup->gameObject();
  movement->onArrived.Set(this, &PlayerControl::ArriveToPickTarget);
  movement->ChangeMoveType(MoveTypes::navigation);
}

void PlayerControl::ArriveToPickTarget() {
  if (movement) movement->onArrived.Clear();
  Interactable* thing = currentPickup.get();
  if (!thing || !movement) return;
  if (dynamic_cast<LootInventory*>(thing)) {
    Trackers::SendEvent("exploration");
    movement->StartLoot();
  } else if (dynamic_cast<Pickup*>(thing)) {
    movement->StartPickUp();
  } else if (dynamic_cast<PickupMine*>(thing)) {
    if (!InvManager::instance || !InvManager::instance->HasPickInBackpack()) {
      Log::Info("Сообщение о кирке");
      if (NoticeBoard::instance) NoticeBoard::instance->Show(kNeedPickNotice);
      return;  // the character stands idle until moved
    }
    Trackers::SendEvent("miningStart");
    movement->StartMine();
  }
  // Anything else (a creature's direct-use sensor) starts no pose: nothing is used.
}

void PlayerControl::_AnimPickupAtStart() {
  Interactable* thing = currentPickup.get();
  if (!thing || thing->closed) return;
  thing->Interact();
  if (movement) movement->StopNavigateMotions();
}

void PlayerControl::_AnimPickupAtEnd() {
  Interactable* thing = currentPickup.get();
  if (!thing) return;
  thing->closed = false;
  // A pickup taken at the start is gone by now; a loot container opens again.
  thing->Interact();
}

void PlayerControl::_AnimMineEnd() {
  Interactable* thing = currentPickup.get();
  if (!thing || thing->closed) return;
  thing->Interact();
  // A spot spent by this very swing leaves the scene only at the end of the frame, so its
  // count is still readable here.
  if (auto* mine = dynamic_cast<PickupMine*>(thing); mine && mine->iterations < 0 && movement) movement->EndMine();
}

}  // namespace regolith
