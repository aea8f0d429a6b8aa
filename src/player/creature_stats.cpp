/*
 * Runs a hostile creature's life: being listed as a target, taking hits, dying, and noticing or
 * striking the player. The stats classes build on the base damage and death steps, adding their
 * callbacks, animation trigger and loot. The range sensors replace the base inRange, so a creature
 * enters the player's list of enemies and not the list of usable things. EnemyController and
 * EnemyContr take the player from PlayerManager in Start and measure their distance to it before a
 * blow.
 */
#include "player/creature_stats.h"

#include <algorithm>

#include "core/animation/anim_controller.h"
#include "core/navigation/nav_agent.h"
#include "player/character_combat.h"
#include "player/player_control.h"

namespace regolith {

namespace {

constexpr std::string_view kDieTrigger = "Die";
// EnemyController's blow lands this far beyond its agent's stopping distance, for this much.
constexpr float kControllerReach = 0.5f;
constexpr float kControllerDamage = 10;

bool TaggedEnemy(const Behaviour& b) { return b.gameObject().CompareTag(kEnemyTag); }

// The death's common steps after the base: "Die" on the first animation controller of the body.
void TriggerDeath(const Behaviour& stats) {
  if (auto* anim = stats.GetComponentInChildren<AnimController>()) anim->SetTrigger(kDieTrigger);
}

void EnableLoot(const Behaviour& stats) {
  if (auto* loot = stats.GetComponent<LootInventory>()) loot->SetEnabled(true);
}

}  // namespace

// --- CreatureRoster

void CreatureRoster::Join(CharacterStats* stats) {
  if (!stats) return;
  // A repeated join returns before the revision grows, so a reader comparing revisions does not
  // rebuild for nothing.
  for (const Ref<CharacterStats>& c : creatures)
    if (c.get() == stats) return;
  creatures.push_back(stats);
  ++revision;
}

void CreatureRoster::Leave(CharacterStats* stats) {
  auto it = std::find_if(creatures.begin(), creatures.end(),
                         [stats](const Ref<CharacterStats>& c) { return c.get() == stats; });
  // OnDisable calls this for untagged creatures too, which never joined; they leave the revision
  // as it was.
  if (it == creatures.end()) return;
  creatures.erase(it);
  ++revision;
}

// --- EnemyStats

void EnemyStats::OnEnable() {
  if (TaggedEnemy(*this)) CreatureRoster::Of(scene()).Join(this);
}

void EnemyStats::OnDisable() { CreatureRoster::Of(scene()).Leave(this); }

void EnemyStats::TakeDamage(float damage) {
  CharacterStats::TakeDamage(damage);
  // Death clears the list, so the killing hit wakes nothing.
  if (!onHit.empty()) onHit.Invoke();
}

void EnemyStats::Die() {
  // A second call must stop here, or the trigger, the loot and the target check would run again
  // for the same body.
  if (dead) return;
  CharacterStats::Die();
  onHit.Clear();
  TriggerDeath(*this);
  MakeLoot();
  if (PlayerControl* control = PlayerControl::instance.get()) control->CheckCurerntTarget();
}

void EnemyStats::MakeLoot() { EnableLoot(*this); }

// --- EnemyStatsWorm

void EnemyStatsWorm::OnEnable() {
  if (TaggedEnemy(*this)) CreatureRoster::Of(scene()).Join(this);
}

void EnemyStatsWorm::OnDisable() { CreatureRoster::Of(scene()).Leave(this); }

void EnemyStatsWorm::TakeDamage(float damage) {
  CharacterStats::TakeDamage(damage);
  if (!onHit.empty()) onHit.Invoke();
  // Every hit, the killing one included, shows the worm's flinch.
  if (auto* worm = GetComponent<WormReactions>()) worm->Damage();
}

void EnemyStatsWorm::Die() {
  if (dead) return;
  CharacterStats::Die();
  // The controller hears of the death before the "Die" trigger is set and the loot is enabled.
  if (auto* worm = GetComponent<WormReactions>()) worm->Die();
  onHit.Clear();
  TriggerDeath(*this);
  MakeLoot();
}

void EnemyStatsWorm::MakeLoot() { EnableLoot(*this); }

// --- EnemySample

void EnemySample::Start() {
  Interactable::Start();
  // Replaces whatever CharacterStats the base found. With no EnemyStats this is null, and inRange
  // then lists the creature without a dead test.
  stats = GetComponent<EnemyStats>();
}

void EnemySample::inRange() {
  if (!player) return;
  if (!isInRange) {
    // Leaving comes before the dead test, so a creature that died in range is still taken off the
    // list.
    player->RemoveEnemy(this);
    return;
  }
  if (stats && stats->dead) return;
  player->AddEnemy(this);
  // The creature's chase wakes (ground creatures first, then serpents, as they sit on the body).
  for (const auto& b : gameObject().behaviours())
    if (auto* chase = dynamic_cast<CreatureChase*>(b.get()); chase && chase->isActiveAndEnabled()) chase->StartFollow();
}

// --- EnemySampleWorm

void EnemySampleWorm::Start() {
  Interactable::Start();
  // The scene's choice wins over the base lookup. Without it the base result stays, but inRange
  // adds nothing, as it asks statsW.
  if (statsW) stats = statsW.get();
}

void EnemySampleWorm::inRange() {
  if (!player) return;
  if (!isInRange)
    player->RemoveEnemy(this);
  else if (statsW && !statsW->dead)
    player->AddEnemy(this);
}

// --- Enemy

void Enemy::Start() {
  Interactable::Start();
  playerManager = PlayerManager::instance;
}

void Enemy::Interact() {
  Interactable::Interact();
  SceneObject* playerObject = playerManager ? playerManager->player.get() : nullptr;
  if (!playerObject) return;
  if (auto* combat = playerObject->GetComponent<CharacterCombat>()) combat->Attack(stats.get());
}

// --- EnemyController

void EnemyController::Start() {
  agent = GetComponent<NavAgent>();
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  onMessage("Hit", &EnemyController::Hit);
}

void EnemyController::Hit() {
  if (!player || !agent) return;
  const float d = Vec3::Distance(transform().position(), player->position());
  // Distance is taken when the blow lands, not when the swing starts. With a stopping distance of
  // 2, a player at 2.5 is hit and one at 2.6 is not.
  if (d > agent->stoppingDistance + kControllerReach) return;
  if (auto* playerStats = player->GetComponent<CharacterStats>()) playerStats->TakeDamage(kControllerDamage);
}

// --- EnemyContr

void EnemyContr::Start() {
  if (PlayerManager::instance) target = PlayerManager::instance->player;
  agent = GetComponent<NavAgent>();
  me = GetComponent<Enemy>();
  combat = GetComponent<CharacterCombat>();
}

void EnemyContr::Update() {
  if (!target) return;
  const Vec3 here = transform().position();
  const Vec3 there = target->position();
  const float d = Vec3::Distance(there, here);
  // With the default radius, a player exactly 10 away is ignored. A destination set on an earlier
  // frame is not cleared here.
  if (d >= lookRadius) return;
  if (agent) agent->SetDestination(there);
  if (!agent || d >= agent->stoppingDistance) return;
  const Vec3 dir = (there - here).normalized();
  // Height is dropped so the body turns without tilting. A player straight above or below leaves a
  // zero vector, which gives no heading, so the turn is skipped.
  const Vec3 flat(dir.x, 0, dir.z);
  if (flat.sqrMagnitude() > 0) transform().SetRotation(Quat::LookRotation(flat));
  // Contact drives both sides: this makes the player's combat attack the creature, and the next
  // line makes the creature's combat attack the player.
  if (me) me->Interact();
  if (auto* playerStats = target->GetComponent<CharacterStats>(); playerStats && combat) combat->Attack(playerStats);
}

}  // namespace regolith
