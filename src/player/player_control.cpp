#include "player/player_control.h"

#include "analytics/trackers.h"
#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/log/log.h"
#include "core/scene/random.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "player/player_anim.h"
#include "player/shoot_script.h"
#include "presentation/notice_board.h"

namespace regolith {

namespace {

using namespace player_anim;

// What the player is told when trying to mine without the pick.
constexpr const char* kNeedPickNotice = "You need a pick to mine this rock: find the Picker";

// "WeaponNumber" once the combat reset has run, whatever the weapon in hand: the calm pose.
constexpr float kCalmWeaponNumber = 2;
// The kick's two variants, and the blade's variants on low targets ("RandomAttack"; a high
// target takes variant 0).
constexpr int kKickVariants = 2;
constexpr int kLowMeleeVariants = 3;

}  // namespace

// The interactions' own use action is the use button's (defined here, beside the action).
void PlayerInteractions::interactWithItem() {
  if (pControl) pControl->GoToPickup();
}

void PlayerControl::Start() {
  movement = GetComponent<Movement>();
  stats = GetComponent<PlayerStats>();
  anim = GetComponent<AnimController>();
  shootScript = GetComponent<ShootScript>();
  // The pose clips' events reach the player object as messages.
  onMessage("_AnimPickupAtStart", &PlayerControl::_AnimPickupAtStart);
  onMessage("_AnimPickupAtEnd", &PlayerControl::_AnimPickupAtEnd);
  onMessage("_AnimMineEnd", &PlayerControl::_AnimMineEnd);
  // So do the attack clips' blows and shots.
  onMessage("_AnimShoot", &PlayerControl::_AnimShoot);
  onMessage("_AnimStartMelee", &PlayerControl::_AnimStartMelee);
  onMessage("_AnimStopMelee", &PlayerControl::_AnimStopMelee);
  onMessage("_AnimAttackStart", &PlayerControl::_AnimAttackStart);
  onMessage("_AnimAttackFinish", &PlayerControl::_AnimAttackFinish);
  onMessage("MeleeHit", &PlayerControl::MeleeHit);
  onMessage("_AnimHit", &PlayerControl::_AnimHit);
  if (stats) stats->onStatsUpdate.Add(this, &PlayerControl::UpdateAttackState);
  UpdateAttackState();
}

void PlayerControl::Update() {
  if (!onUpdate.empty()) onUpdate.Invoke();
  if (Input::GetKeyDown(KeyCode::Space)) {
    Attack();
    AttackStart();
  }
  if (Input::GetKeyUp(KeyCode::Space)) AttackStop();
  if (Input::GetKeyDown(KeyCode::P)) GoToPickup();
}

// --- combat

void PlayerControl::Attack() {
  if (!onAttack.empty()) onAttack.Invoke();
}

void PlayerControl::AttackStart() {
  if (!onAttackBegin.empty()) onAttackBegin.Invoke();
}

void PlayerControl::AttackStop() {
  if (!onAttackEnd.empty()) onAttackEnd.Invoke();
}

void PlayerControl::UpdateAttackState() {
  const int num = stats ? stats->weaponNum : -1;
  if (anim) {
    anim->SetInteger(kWeaponTypeId, num);
    anim->SetFloat(kWeaponNumberId, static_cast<float>(num));
    anim->SetTrigger(kSwitchWeaponId);
  }
  showWeapon(num);
  // The routines of the weapon now in hand; a combat reset under way goes on (onUpdate).
  onAttack.Clear();
  onAttackBegin.Clear();
  onAttackEnd.Clear();
  const bool bareHands = num == -1 || num == static_cast<int>(WeaponAttackType::None);
  if (bareHands) {
    onAttack.Add(this, &PlayerControl::KickOnce);
  } else if (num == static_cast<int>(WeaponAttackType::Sword)) {
    onAttack.Add(this, &PlayerControl::MeleeOnce);
  } else if (num == static_cast<int>(WeaponAttackType::Pistol)) {
    onAttack.Add(this, &PlayerControl::ShootOnce);
  } else if (num == static_cast<int>(WeaponAttackType::Automative)) {
    onAttackBegin.Add(this, &PlayerControl::StartShooting);
    onAttackEnd.Add(this, &PlayerControl::StopShooting);
  }
}

void PlayerControl::showWeapon(int num) {
  for (const Ref<SceneObject>& w : weapons)
    if (w) w->SetActive(false);
  const int index = num - 1;
  if (num >= 1 && index < static_cast<int>(weapons.size()) && weapons[static_cast<size_t>(index)])
    weapons[static_cast<size_t>(index)]->SetActive(true);
}

void PlayerControl::CheckCurerntTarget() {
  PlayerInteractions* interactions = PlayerInteractions::instance.get();
  Interactable* nearest = interactions ? interactions->FindNearestEnemy() : nullptr;
  if (!nearest) return;
  SceneObject* creature = &nearest->gameObject();
  if (creature == enemy.get()) return;
  enemy = creature;
  enemyLow = nearest->low;
  if (movement) movement->target = creature;
}

void PlayerControl::AimAtTarget() {
  CheckCurerntTarget();
  // The strafing turns toward Movement's target, which the use action may have set since.
  if (movement && enemy) movement->target = enemy;
}

void PlayerControl::ArmCombatReset() {
  timer = 0;
  if (pistolResetter) return;
  onUpdate.Add(this, &PlayerControl::CheckCurerntTarget);
  onUpdate.Add(this, &PlayerControl::ResetCombat);
  pistolResetter = true;
}

void PlayerControl::ResetCombat() {
  timer += Time::deltaTime();
  if (timer <= kCombatResetSeconds) return;
  timer = 0;
  if (anim) {
    anim->SetBool(kInCombatId, false);
    anim->SetFloat(kWeaponNumberId, kCalmWeaponNumber);
  }
  onUpdate.Remove(this, &PlayerControl::ResetCombat);
  onUpdate.Remove(this, &PlayerControl::CheckCurerntTarget);
  // Back to free walking, unless the player has gone to use something since the last attack:
  // that walk or pose goes on.
  const bool usingSomething = currentPickup && movement && movement->target == &currentPickup->gameObject();
  if (movement && !usingSomething) movement->ChangeMoveType(MoveTypes::joystickForward);
  pistolResetter = false;
}

void PlayerControl::KickOnce() {
  const int variant = Random::Range(0, kKickVariants);
  if (anim) {
    anim->SetFloat(kWeaponNumberId, 0);
    anim->SetBool(kInCombatId, true);
    anim->SetBool(kReadyToAttackId, true);
    anim->SetInteger(kRandomAttackId, variant);
  }
  AimAtTarget();
  if (movement) movement->ChangeMoveType(MoveTypes::joysetickLocomotion);
  if (anim) anim->SetTrigger(kShootId);
  ArmCombatReset();
}

void PlayerControl::MeleeOnce() {
  if (anim) anim->SetInteger(kRandomAttackId, enemyLow ? Random::Range(1, kLowMeleeVariants + 1) : 0);
  CheckCurerntTarget();
  // The blade walks up to a creature in range and strikes on arrival; with none near the blow
  // plays where the character stands (a target kept from before may be far off).
  PlayerInteractions* interactions = PlayerInteractions::instance.get();
  const bool creatureNear = interactions && interactions->FindNearestEnemy();
  if (movement && enemy && creatureNear) {
    movement->target = enemy;
    movement->onArrived.Set(this, &PlayerControl::StrikeOnArrival);
    movement->ChangeMoveType(MoveTypes::navigation);
  } else if (anim) {
    anim->SetTrigger(kShootId);
  }
  ArmCombatReset();
}

void PlayerControl::StrikeOnArrival() {
  if (movement) movement->onArrived.Clear();
  if (anim) anim->SetTrigger(kShootId);
}

void PlayerControl::ShootOnce() {
  AimAtTarget();
  if (movement) movement->ChangeMoveType(MoveTypes::joysetickLocomotion);
  if (anim) {
    anim->SetTrigger(kShootId);
    anim->SetBool(kInCombatId, true);
  }
  ArmCombatReset();
}

void PlayerControl::StartShooting() {
  AimAtTarget();
  onUpdate.Add(this, &PlayerControl::CheckCurerntTarget);
  if (movement) movement->ChangeMoveType(MoveTypes::joysetickLocomotion);
}

void PlayerControl::StopShooting() {
  onUpdate.Remove(this, &PlayerControl::CheckCurerntTarget);
  if (movement) movement->ChangeMoveType(MoveTypes::joystickForward);
}

// --- the attack clips' events

void PlayerControl::_AnimShoot() {
  SceneObject* target = enemy.get();
  if (!target || !shootScript) return;
  // A creature with both kinds of stats takes both shots.
  if (const auto* s = target->GetComponent<EnemyStats>(); s && !s->dead) shootScript->Fire(target);
  if (const auto* w = target->GetComponent<EnemyStatsWorm>(); w && !w->dead) shootScript->Fire(target);
}

void PlayerControl::_AnimStartMelee() {
  if (anim) anim->SetBool(kReadyToAttackId, false);
}
void PlayerControl::_AnimStopMelee() {
  if (anim) anim->SetBool(kReadyToAttackId, true);
}
void PlayerControl::_AnimAttackStart() {
  if (anim) anim->SetBool(kReadyToAttackId, false);
}
void PlayerControl::_AnimAttackFinish() {
  if (anim) anim->SetBool(kReadyToAttackId, true);
}

// A blow lands whatever the target's state; with none, only its effects play.
void PlayerControl::MeleeHit() {
  if (shootScript) shootScript->Fire(enemy.get());
}
void PlayerControl::_AnimHit() {
  if (shootScript) shootScript->Fire(enemy.get());
}

// --- the use action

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
