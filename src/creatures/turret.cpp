#include "creatures/turret.h"

#include "core/audio/audio_source.h"
#include "core/scene/time.h"
#include "player/creature_stats.h"

namespace regolith {

namespace {

// The muzzle counts as aimed within this angle of the line to the creature.
constexpr float kAimedDegrees = 1;

}  // namespace

void Turret::Start() { audio = GetComponent<AudioSource>(); }

void Turret::Update() {
  RefreshEnemies();
  UpdateInRangeList();
  SetAlarm();
  if (!alarm.empty()) alarm.Invoke();
}

void Turret::RefreshEnemies() {
  const CreatureRoster& roster = CreatureRoster::Of(scene());
  if (rosterCopied_ && roster.revision == rosterRevision_) return;
  rosterCopied_ = true;
  rosterRevision_ = roster.revision;
  enemies.clear();
  enemyStats_.clear();
  listed_.clear();
  for (const Ref<CharacterStats>& stats : roster.creatures) {
    CharacterStats* s = stats.get();
    if (!s) continue;
    enemies.push_back(&s->gameObject());
    enemyStats_.push_back(s);
    listed_.push_back(0);
  }
  // What is in range stays there, in its order, while the roster still has it; creatures that
  // left the roster (put away, removed) leave the list with it.
  size_t kept = 0;
  for (size_t i = 0; i < enemiesInRange.size(); ++i) {
    SceneObject* o = enemiesInRange[i].get();
    bool found = false;
    for (size_t e = 0; o && e < enemies.size() && !found; ++e) {
      if (enemies[e].get() != o) continue;
      listed_[e] = 1;
      found = true;
    }
    if (!found) continue;
    enemiesInRange[kept] = enemiesInRange[i];
    inRangeStats_[kept] = inRangeStats_[i];
    ++kept;
  }
  enemiesInRange.resize(kept);
  inRangeStats_.resize(kept);
}

void Turret::UpdateInRangeList() {
  const Vec3 here = transform().position();
  // Squared distances: the same comparisons without a root per creature.
  const float reach = radius * radius;
  for (size_t i = 0; i < enemies.size(); ++i) {
    const SceneObject* creature = enemies[i].get();
    const CharacterStats* s = enemyStats_[i].get();
    if (!creature || !s) continue;  // removed this frame: the roster drops it by the next
    if ((creature->position() - here).sqrMagnitude() < reach) {
      if (!s->dead && !listed_[i])
        Enter(i);
      else if (s->dead && listed_[i])
        Leave(i);
    } else if (listed_[i]) {
      Leave(i);
    }
  }
}

void Turret::Enter(size_t enemy) {
  listed_[enemy] = 1;
  enemiesInRange.push_back(enemies[enemy]);
  inRangeStats_.push_back(Ref<EnemyStats>(dynamic_cast<EnemyStats*>(enemyStats_[enemy].get())));
}

void Turret::Leave(size_t enemy) {
  listed_[enemy] = 0;
  const SceneObject* creature = enemies[enemy].get();
  for (size_t i = 0; i < enemiesInRange.size(); ++i) {
    if (enemiesInRange[i].get() != creature) continue;
    enemiesInRange.erase(enemiesInRange.begin() + static_cast<std::ptrdiff_t>(i));
    inRangeStats_.erase(inRangeStats_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Turret::SetAlarm() {
  if (enemiesInRange.empty()) {
    alarm.Clear();
  } else if (alarm.empty()) {
    // Set once as the turret engages: the slot keeps its one step for as long as it stays so.
    alarm.Set(this, &Turret::Attack);
  }
}

void Turret::Attack() {
  FindNearestEnemy();
  if (RotateToEnemy())
    FireTimer();
  else
    timer = 0;
}

void Turret::FindNearestEnemy() {
  currentEnemy.Reset();
  stats.Reset();
  const Vec3 here = transform().position();
  float best = 0;
  for (size_t i = 0; i < enemiesInRange.size(); ++i) {
    const SceneObject* creature = enemiesInRange[i].get();
    if (!creature) continue;
    const float d = (creature->position() - here).sqrMagnitude();
    // Strictly nearer only: of two at the same distance the one that came in first stays.
    if (currentEnemy && d >= best) continue;
    best = d;
    currentEnemy = enemiesInRange[i];
    stats = inRangeStats_[i];
  }
}

bool Turret::RotateToEnemy() {
  if (!currentEnemy || !muzzle) return false;
  const Vec3 v = currentEnemy->position() - transform().position();
  SceneObject& gun = *muzzle;
  gun.SetRotation(Quat::RotateTowards(gun.rotation(), Quat::LookRotation(v), Time::deltaTime() * rotationSpeed));
  return Vec3::Angle(gun.forward(), v) < kAimedDegrees;
}

void Turret::FireTimer() {
  timer += Time::deltaTime();
  if (timer > fireDelay) {
    timer = 0;
    Fire();
  }
}

void Turret::Fire() {
  ++shotsFired;
  if (clip && audio) audio->PlayOneShot(clip);
  if (SceneObject* point = muzzleTransform.get(); point && effect) scene().Instantiate(effect, point);
  if (EnemyStats* target = stats.get()) target->TakeDamage(damage);
}

}  // namespace regolith
