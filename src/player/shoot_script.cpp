/*
 * Turns the weapon in hand into a flash, a projectile, a sound and damage. The weapon's data is
 * copied into fields at the start and on every stats update, and a shot reads only those copies.
 * Damage is dealt at the moment of firing, by distance; the projectile homes in on its target and
 * deals none. For blades, a separate check compares collider bounds each frame while it is open,
 * and reports an overlap through onIntersect.
 */
#include "player/shoot_script.h"

#include <string>

#include "core/audio/audio_source.h"
#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/scene/random.h"
#include "core/scene/time.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/menu_script.h"
#include "player/player_control.h"

namespace regolith {

namespace {

constexpr const char* kMenuTag = "Menu";

}  // namespace

// --- ShootScript

void ShootScript::Start() {
  if (!audio) audio = GetComponent<AudioSource>();
  if (!stats) stats = GetComponent<PlayerStats>();
  if (SceneObject* menuObject = scene().FindWithTag(kMenuTag)) menu = menuObject->GetComponent<MenuScript>();
  if (stats) stats->onStatsUpdate.Add(this, &ShootScript::UpdateWeapon);
  // The subscription covers later changes only, so the weapon already in hand is read here.
  UpdateWeapon();
}

void ShootScript::UpdateWeapon() {
  weapon = stats ? stats->weapon : nullptr;
  const Equipment* equipment = AsEquipment(weapon);
  if (!equipment) {
    // Empty ids make Fire skip the flash and the projectile, leaving a kick its sound and its
    // damage.
    effect = {};
    bullet = {};
    fireDist = kBareHandReach;
    clip = kickSound;
    return;
  }
  clip = SoundNamed(equipment->audioClip);
  effect = equipment->muzzleEffect;
  fireDist = equipment->attackDistance;
  bullet = equipment->bullet;
  // The guns shoot from their own barrels; a blade keeps the muzzle it had.
  if (equipment->attackType == WeaponAttackType::Automative) muzzle = muzzleMachine;
  if (equipment->attackType == WeaponAttackType::Pistol) muzzle = muzzlePistol;
}

// An empty name means a silent weapon and passes without a warning; an unknown one is logged. Fire
// skips the sound in both cases.
AudioClipPtr ShootScript::SoundNamed(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& [clipName, sound] : sounds)
    if (clipName == name) return sound;
  Log::Warning("No weapon sound \"" + name + "\"");
  return nullptr;
}

// With no enemy, or one out of reach, the shot is still seen and heard but hurts nobody.
void ShootScript::Fire(SceneObject* enemy) {
  SceneObject* from = muzzle.get();
  const Vec3 at = from ? from->position() : transform().position();
  const Quat turn = from ? from->rotation() : transform().rotation();
  // The flash follows the gun; the projectile flies free.
  if (effect) scene().Instantiate(effect, at, turn, from);
  if (bullet) {
    // The target has to be set before the projectile's first Update, which destroys one without a
    // target.
    if (SceneObject* shot = scene().Instantiate(bullet, at, turn))
      if (auto* flight = shot->GetComponent<PistolBullet>()) flight->target = enemy;
  }
  if (clip && audio) audio->PlayOneShot(clip);
  if (!enemy || !CheckDistToEnemy(enemy)) return;
  // The upper end of the range is excluded, so the + 1 lets kMostDamage itself come up.
  const int amount = Random::Range(kLeastDamage, kMostDamage + 1);
  Log::Info("dd " + std::to_string(amount));
  if (auto* creature = enemy->GetComponent<EnemyStats>()) creature->TakeDamage(static_cast<float>(amount));
  if (auto* worm = enemy->GetComponent<EnemyStatsWorm>()) worm->TakeDamage(static_cast<float>(amount));
}

bool ShootScript::CheckDistToEnemy(const SceneObject* enemy) const {
  if (!enemy) return false;
  const auto* enemyStats = enemy->GetComponent<CharacterStats>();
  if (!enemyStats || enemyStats->dead) return false;
  // Reach is measured from this object, not from the muzzle where the shot appears.
  return Vec3::Distance(transform().position(), enemy->position()) < fireDist + kReachMargin;
}

// --- PistolBullet

void PistolBullet::TakeAim() {
  // Remembering whom the offset was worked out for lets Update redo it only when the target
  // changes.
  aimedAt_ = target;
  aimOffset_ = Vec3::zero();
  SceneObject* t = target.get();
  if (!t) return;
  if (t->GetComponent<EnemySampleWorm>()) aimOffset_.y += kWormAim;
  if (const auto* sensor = t->GetComponent<EnemySample>()) {
    if (sensor->enemyName == "Small") aimOffset_.y += kSmallAim;
    if (sensor->enemyName == "Big") aimOffset_.y += kBigAim;
  }
}

void PistolBullet::Update() {
  // A shot at nothing has nowhere to fly, and one whose target has gone goes with it.
  if (!target) {
    scene().Destroy(&gameObject());
    return;
  }
  if (target != aimedAt_) TakeAim();
  const Vec3 aim = target->position() + aimOffset_;
  const Vec3 here = transform().position();
  const Vec3 gap = aim - here;
  transform().SetPosition(Vec3::MoveTowards(here, aim, speed * Time::deltaTime()));
  // The gap is from before this frame's move. The flag keeps the delayed destruction from being
  // requested again while the projectile lingers and goes on following its target.
  if (!leaving_ && gap.magnitude() < kArrival) {
    leaving_ = true;
    scene().Destroy(&gameObject(), kLingerSeconds);
  }
}

// --- SwordHit

void SwordHit::Start() {
  if (SceneObject* owner = scene().FindWithTag("Player")) player = owner->GetComponent<PlayerControl>();
  collider = GetComponent<Collider>();
}

void SwordHit::Update() {
  if (!onIntersectChecking.empty()) onIntersectChecking.Invoke();
}

void SwordHit::StartTargetChecking(SceneObject* target) {
  if (!target) return;
  targetCollider = target->GetComponent<Collider>();
  onIntersectChecking.Add(this, &SwordHit::CheckIntersect);
}

void SwordHit::StopTargetChecking() {
  targetCollider = nullptr;
  onIntersectChecking.Remove(this, &SwordHit::CheckIntersect);
}

void SwordHit::CheckIntersect() {
  if (!targetCollider || !collider) return;
  if (!collider->bounds().Intersects(targetCollider->bounds())) return;
  onIntersect.Invoke();
  // The step removes itself after a hit, so one blow does not report again on each frame of
  // overlap.
  onIntersectChecking.Remove(this, &SwordHit::CheckIntersect);
}

}  // namespace regolith
