#include "creatures/showcase_turrets.h"

#include "core/audio/audio_source.h"
#include "core/input/input.h"
#include "core/scene/time.h"
#include "creatures/projectiles.h"

namespace regolith {

namespace {

// The head (and holder) count as aimed within this angle of their goal.
constexpr float kAimedDegrees = 1;
// TurretController's shots fly at this height over the target's origin (its middle, not its feet).
constexpr float kAimLift = 1;

// The corrections for the heads' model axes (see the header).
const Quat& HeadTurn() {
  static const Quat q = Quat::Euler(0, -90, 0);
  return q;
}
const Quat& HeadTurn2() {
  static const Quat q = Quat::Euler(-90, 0, 0);
  return q;
}
const Quat& HolderRaised() {
  static const Quat q = Quat::Euler(-30, 0, 0);
  return q;
}
// A TurretBullet flies along its local -x, a TurretBullet2 along its forward; these turn a
// projectile from the way it was aimed into its flight axis.
const Quat& BulletTurn() {
  static const Quat q = Quat::Euler(0, 90, 0);
  return q;
}
const Quat& Bullet2Turn() {
  static const Quat q = Quat::Euler(90, 0, 0);
  return q;
}

// The turning sound: repeated whenever more than its length has passed while turning.
void TurnSound(float& timerAudio, const AudioClipPtr& rotAudio, AudioSource* audio) {
  timerAudio += Time::deltaTime();
  if (!rotAudio || timerAudio <= rotAudio->length()) return;
  timerAudio = 0;
  if (audio) audio->PlayOneShot(rotAudio);
}

// The flash, the trail and the projectile at a muzzle point; the trail hangs under the
// projectile. Returns the projectile (absent without a bullet template).
SceneObject* Launch(Scene& scene, const SceneObject& point, TemplateId flash, TemplateId trail, TemplateId bullet,
                    SceneObject*& trailObject) {
  const Vec3 at = point.position();
  const Quat turn = point.rotation();
  if (flash) scene.Instantiate(flash, at, turn);
  trailObject = trail ? scene.Instantiate(trail, at, turn) : nullptr;
  SceneObject* shot = bullet ? scene.Instantiate(bullet, at, turn) : nullptr;
  return shot;
}

}  // namespace

// --- TurretController

void TurretController::Start() { audio_ = GetComponent<AudioSource>(); }

void TurretController::Update() {
  if (Input::GetKeyDown(KeyCode::F))
    trash = false;
  else if (trash)
    return;
  if (!head || !target) return;
  SceneObject& h = *head;
  const Quat goal = Quat::LookRotation(target->position() - h.position(), transform().up()) * HeadTurn();
  h.SetRotation(Quat::RotateTowards(h.rotation(), goal, Time::deltaTime() * speedRotation));
  if (Quat::Angle(h.rotation(), goal) > kAimedDegrees) {
    TurnSound(timerAudio, rotAudio, audio_.get());
    return;
  }
  timerAudio = 2;
  timerShot += Time::deltaTime();
  if (fireInterval <= timerShot) {
    timerShot = 0;
    Shoot();
  }
}

void TurretController::Shoot() {
  ++shotsFired;
  if (shotAudio && audio_) audio_->PlayOneShot(shotAudio);
  SceneObject* point = muzzles[currentShot ? 1 : 0].get();
  currentShot = !currentShot;
  if (!point) return;
  SceneObject* trailObject = nullptr;
  SceneObject* shot = Launch(scene(), *point, muzzle, trail, bullet, trailObject);
  if (!shot) return;
  shot->LookAt(target->position() + Vec3::up() * kAimLift);
  shot->SetRotation(shot->rotation() * BulletTurn());
  if (trailObject) trailObject->SetParent(shot);
  if (auto* b = shot->GetComponent<TurretBullet>()) {
    b->child = trailObject;
    b->exp = impact;
    b->target = target;
    b->bot = &gameObject();
  }
}

// --- TurretController2

void TurretController2::Start() { audio_ = GetComponent<AudioSource>(); }

void TurretController2::Update() {
  if (Input::GetKeyDown(KeyCode::K)) {
    wasShoot = false;
    act = true;
    shots = 0;  // a new volley, numbered from 0 again
  } else if (!act) {
    return;
  }
  if (!head || !holder || !target) return;
  SceneObject& h = *head;
  SceneObject& barrels = *holder;
  const Quat goal = Quat::LookRotation(target->position() - h.position(), transform().up()) * HeadTurn2();
  h.SetRotation(Quat::RotateTowards(h.rotation(), goal, Time::deltaTime() * speedRotation));
  const bool headAimed = Quat::Angle(h.rotation(), goal) <= kAimedDegrees;
  const bool raised = Quat::Angle(barrels.localRotation(), HolderRaised()) <= kAimedDegrees;
  if (headAimed && raised) {
    if (wasShoot) return;
    timerAudio = 2;
    timerShot += Time::deltaTime();
    if (fireInterval <= timerShot) {
      timerShot = 0;
      Shoot();
    }
    return;
  }
  if (headAimed)
    barrels.SetLocalRotation(
        Quat::RotateTowards(barrels.localRotation(), HolderRaised(), Time::deltaTime() * speedRotation2));
  TurnSound(timerAudio, rotAudio, audio_.get());
}

void TurretController2::Shoot() {
  ++shotsFired;
  const int number = shots;
  ++shots;
  if (shots >= kVolley) wasShoot = true;
  if (shotAudio && audio_) audio_->PlayOneShot(shotAudio);
  SceneObject* point = muzzles[currentShot ? 1 : 0].get();
  currentShot = !currentShot;
  if (!point) return;
  SceneObject* trailObject = nullptr;
  SceneObject* shot = Launch(scene(), *point, muzzle, trail, bullet, trailObject);
  if (!shot) return;
  shot->SetRotation(point->rotation() * Bullet2Turn());
  if (trailObject) trailObject->SetParent(shot);
  if (auto* b = shot->GetComponent<TurretBullet2>()) {
    b->child = trailObject;
    b->exp = impact;
    b->target = target;
    b->bot = &gameObject();
    b->n = number;
  }
}

}  // namespace regolith
