/*
 * Spaces out attacks with a countdown that Update lowers and Attack resets, and deals the damage
 * in a delayed call.
 */
#include "player/character_combat.h"

#include "core/scene/time.h"
#include "player/character_stats.h"

namespace regolith {

void CharacterCombat::Start() { stats = GetComponent<CharacterStats>(); }

void CharacterCombat::Update() {
  attackCountdown -= Time::deltaTime();
  if (Time::time() - lastAttackTime > combatCooldown) inCombat = false;
}

void CharacterCombat::Attack(CharacterStats* targetStats) {
  // Exactly 0 still refuses, so a new component must first see time pass in Update.
  if (!targetStats || !(attackCountdown < 0)) return;
  // The blow lands later; the target (or this character) may be gone by then.
  Ref<CharacterStats> target = targetStats;
  Ref<CharacterCombat> self = this;
  // Read now, so later stat changes leave this blow alone.
  const float strength = stats ? stats->damage.GetValue() : 0;
  Invoke(attackDelay, [target, self, strength] {
    CharacterStats* t = target.get();
    if (!t) return;
    t->TakeDamage(strength);
    if (t->currentHealth <= 0 && self) self->inCombat = false;
  });
  OnAttack.Invoke();
  // An attackSpeed of 2 gives 0.5 seconds.
  attackCountdown = 1 / attackSpeed;
  inCombat = true;
  lastAttackTime = Time::time();
}

}  // namespace regolith
