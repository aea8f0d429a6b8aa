#pragma once
// CharacterCombat: a generic attack-rate limiter with delayed damage, for simple creature brains
// (EnemyContr) and the player's direct use of a creature (Enemy). An attack is allowed once the
// countdown has run below zero; its damage (the attacker's `damage` stat) lands `attackDelay`
// seconds later; `inCombat` holds for `combatCooldown` seconds after the last attack.
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CharacterStats;

class CharacterCombat : public Behaviour {
 public:
  float attackSpeed = 1;  // attacks per second
  float attackCountdown = 0;
  float combatCooldown = 5;
  float lastAttackTime = 0;  // game time of the last attack
  float attackDelay = 0.6f;  // seconds between an attack and its damage
  bool inCombat = false;
  CallbackList OnAttack;
  Ref<CharacterStats> stats;

  void Start() override;
  void Update() override;
  void Attack(CharacterStats* targetStats);
};

}  // namespace regolith
