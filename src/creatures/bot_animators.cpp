/*
 * Runs two shooting bots that face one target while their agent walks to another. BotAnimator
 * launches projectiles on a timer from alternating muzzles; BotAnimator1 waits for keys and fires
 * bursts whose hits come from raycasts. In both, Start caches the components and binds message
 * handlers by name, and Update turns the body, feeds the walk animation and then decides whether
 * to shoot.
 */
#include "creatures/bot_animators.h"

#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/input/input.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/physics.h"
#include "core/scene/layers.h"
#include "core/scene/time.h"
#include "creatures/projectiles.h"

namespace regolith {

namespace {

constexpr int kIsMovedId = AnimNameHash("isMoved");
constexpr int kAngleId = AnimNameHash("Angle");

// Walking shows above these speeds of the agent's desired velocity.
constexpr float kAnimatorWalkSpeed = 0.2f;
constexpr float kAnimator1WalkSpeed = 0.1f;
// BotAnimator1's shots: a ray this long, pitched this much below the line to the target for the
// first shot of a burst and this much less for each shot after it (positive x pitches down).
constexpr float kShotRange = 100;
constexpr float kBurstPitch = 9;
constexpr float kBurstPitchStep = 1.5f;
// Rays pass through the camera's catch plane and what taps pass through.
constexpr LayerMask kShotMask = ~(LayerMask::Of(kCamCubeLayer) | LayerMask::Of(kIgnoreRaycastLayer));

// The body faces `target`; the walk's parameters follow the agent's desired velocity.
void FaceAndWalk(SceneObject& body, const SceneObject* target, const NavAgent* agent, AnimController* anim,
                 float walkSpeed) {
  if (target) body.LookAt(target->position());
  if (!agent || !anim) return;
  const Vec3 v = agent->desiredVelocity();
  anim->SetBool(kIsMovedId, v.magnitude() > walkSpeed);
  // A standing agent has no direction to measure, so the angle falls back to 0.
  anim->SetFloat(kAngleId, v.sqrMagnitude() > 0 ? Vec3::Angle(body.forward(), v) : 0);
}

void PlayOnce(AudioSource* source, const AudioClipPtr& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

}  // namespace

// --- BotAnimator

void BotAnimator::Start() {
  agent = GetComponent<NavAgent>();
  anim = GetComponent<AnimController>();
  source = GetComponent<AudioSource>();
  onMessage("_AudioStep", &BotAnimator::_AudioStep);
  onMessage("_AudioShot", &BotAnimator::_AudioShot);
  if (agent) {
    // FaceAndWalk turns the body towards its target every frame; an agent turning it along the
    // path would work against that.
    agent->updateRotation = false;
    agent->SetDestination(target);
  }
}

void BotAnimator::Update() {
  FaceAndWalk(transform(), targetShoot.get(), agent.get(), anim.get(), kAnimatorWalkSpeed);
  if (Input::GetKeyDown(KeyCode::Space)) Shot();
  timeFire += Time::deltaTime();
  if (timeFire > fireInterval) {
    timeFire = 0;
    Shot();
  }
}

// Fires from the current muzzle and switches to the other. The switch comes before the muzzle
// check, so an unset muzzle only loses its own turn and the next call still uses the other one.
void BotAnimator::Shot() {
  const int i = currentShot ? 1 : 0;
  currentShot = !currentShot;
  const SceneObject* muzzle = muzzleTransform[static_cast<size_t>(i)].get();
  if (!muzzle) return;
  const Vec3 at = muzzle->position();
  const Quat turn = muzzle->rotation();
  Scene& s = scene();
  // The flash is the fourth entry, so a shorter list simply shows none.
  if (muzzles.size() > 3 && muzzles[3]) s.Instantiate(muzzles[3], at, turn);
  SceneObject* trail = trails.empty() ? nullptr : s.Instantiate(trails[0], at, turn);
  SceneObject* bullet = s.Instantiate(bulletTemplate, at, turn);
  if (bullet) {
    // As the bullet's child, the trail moves along with it.
    if (trail) trail->SetParent(bullet);
    if (auto* b = bullet->GetComponent<BotBullet>()) {
      b->child = trail;
      if (!impacts.empty()) b->exp = impacts[0];
      b->target = targetShoot;
      b->bot = &gameObject();
    }
  } else if (trail) {
    s.Destroy(trail);  // no projectile to carry it
  }
  // Must follow the flip, because the sound is picked from the flipped flag: after muzzle 0 fires,
  // currentShot is true and shots[0] plays.
  _AudioShot();
}

void BotAnimator::_AudioStep() {
  PlayOnce(source.get(), steps[currentStep ? 1 : 0]);
  currentStep = !currentStep;
}

// The sound of the muzzle that fired last: the one before the flip.
void BotAnimator::_AudioShot() { PlayOnce(source.get(), shots[currentShot ? 0 : 1]); }

// --- BotAnimator1

void BotAnimator1::Start() {
  agent = GetComponent<NavAgent>();
  anim = GetComponent<AnimController>();
  source = GetComponent<AudioSource>();
  onMessage("_AudioStep", &BotAnimator1::_AudioStep);
  onMessage("_AudioShot", &BotAnimator1::_AudioShot);
  onMessage("ShotPre", &BotAnimator1::ShotPre);
  // No destination is set here: the agent is sent off by the H or J key in Update.
  if (agent) agent->updateRotation = false;
}

void BotAnimator1::Update() {
  if (Input::GetKeyDown(KeyCode::H)) {
    act = true;
    if (agent) agent->SetDestination(target);
  }
  // J sends the agent to target2 at once, but facing and firing still wait until H has set act. As
  // target is overwritten, a later H also leads to target2.
  if (Input::GetKeyDown(KeyCode::J)) {
    fire = true;
    target = target2;
    if (agent) agent->SetDestination(target);
  }
  if (!act) return;
  FaceAndWalk(transform(), targetShoot.get(), agent.get(), anim.get(), kAnimator1WalkSpeed);
  if (Input::GetKeyDown(KeyCode::Space)) Shot();
  if (!fire) return;
  const float dt = Time::deltaTime();
  timeFire += dt;
  // Two timers shape the fire: timeFire starts a new burst, and timeFire2 spaces the shots within
  // it. Shot raises shotsIn, so shots fired with Space also count towards shotsInTime.
  if (timeFire > fireInterval) {
    shotsIn = 0;
    timeFire = 0;
    currentShot = !currentShot;  // the next burst from the other muzzle
  }
  // Keeps running after a burst is spent, so once it is past fireInterval2 the next burst opens in
  // the frame that clears shotsIn.
  timeFire2 += dt;
  if (shotsIn < shotsInTime && timeFire2 > fireInterval2) {
    timeFire2 = 0;
    Shot();
  }
  // Keeps the first muzzle on the target between shots as well; Shot aims again for itself.
  if (SceneObject* aim = muzzleTransform[0].get(); aim && targetShoot) aim->LookAt(targetShoot->position());
}

void BotAnimator1::Shot() {
  ++shotsIn;
  Scene& s = scene();
  // The flash alternates between the muzzles, while the ray below starts at muzzleTransform[0]
  // whichever one flashed.
  if (const SceneObject* flashAt = muzzleTransform[currentShot ? 0 : 1].get(); flashAt && muzzles)
    s.Instantiate(muzzles, flashAt->position(), flashAt->rotation());
  if (SceneObject* aim = muzzleTransform[0].get(); aim && targetShoot) {
    aim->LookAt(targetShoot->position());
    // shotsIn is already raised, so the first shot of a burst is pitched 9 - 1.5 = 7.5 degrees
    // down, the second 6, and the sixth lies on the line to the target.
    const float pitch = kBurstPitch - kBurstPitchStep * static_cast<float>(shotsIn);
    const Quat turned = aim->rotation() * Quat::Euler(pitch, 0, 0);
    RaycastHit hit;
    if (Physics::Raycast(aim->position(), turned * Vec3::forward(), hit, kShotRange, kShotMask) && impacts)
      s.Instantiate(impacts, hit.point, Quat::Euler(-90, 0, 0));
  }
  PlayOnce(source.get(), shots);
}

void BotAnimator1::_AudioStep() {
  PlayOnce(source.get(), steps[currentStep ? 1 : 0]);
  currentStep = !currentStep;
}

void BotAnimator1::_AudioShot() { PlayOnce(source.get(), shots); }

// Begins a fresh burst from the other muzzle as the timer in Update does, but leaves both timers
// as they are.
void BotAnimator1::ShotPre() {
  shotsIn = 0;
  currentShot = !currentShot;
}

}  // namespace regolith
