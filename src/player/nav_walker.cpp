#include "player/nav_walker.h"

#include <cmath>
#include <string>

#include "core/animation/anim_controller.h"
#include "core/log/log.h"
#include "core/math/float_text.h"
#include "core/math/quat.h"
#include "core/navigation/nav_agent.h"
#include "core/render/camera.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {

namespace {

using namespace walker_anim;

// A damping time long enough that the value does not move within any run: it holds.
constexpr float kHold = 1000000;
// Where "Z" and "X" start every frame, before they are damped toward the frame's values.
constexpr float kSpeedStart = 1;
constexpr float kDirectionStart = 14;
// The walker's turn angle is worked out in degrees with this value of pi.
constexpr float kDegreesPerRadian = 180 / 3.14159f;

}  // namespace

// --- Locomotion

Locomotion::Locomotion(AnimController* animator)
    : m_Animator(animator),
      m_SpeedId(AnimController::StringToHash(kSpeed)),
      m_AgularSpeedId(AnimController::StringToHash(kAngularSpeed)),
      m_DirectionId(AnimController::StringToHash(kDirection)) {}

Locomotion::DampTimes Locomotion::DampTimesNow() const {
  if (!m_Animator) return {};
  // By id: no names are compared every frame.
  const AnimStateInfo state = m_Animator->GetCurrentStateInfo(0);
  const int full = state.fullPathId;
  const bool idle = full == kIdleId;
  const bool turning = full == kTurnOnSpotId || full == kPlantNTurnLeftId || full == kPlantNTurnRightId;
  const bool walking = full == kWalkRunId;
  const bool blending = m_Animator->IsInTransition(0);
  return {idle ? 0.0f : m_SpeedDampTime, walking || blending ? m_AnguarSpeedDampTime : 0.0f,
          turning || blending ? kHold : 0.0f};
}

void Locomotion::Do(float speed, float direction) {
  if (!m_Animator) return;
  const DampTimes damp = DampTimesNow();
  if (Log::DebugEnabled()) Log::Debug(FloatText(speed) + " lll " + FloatText(direction));
  const float dt = Time::deltaTime();
  m_Animator->SetFloat(m_SpeedId, kSpeedStart);
  m_Animator->SetFloat(m_DirectionId, kDirectionStart);
  m_Animator->SetFloat(m_SpeedId, speed, damp.speed, dt);
  m_Animator->SetFloat(m_AgularSpeedId, direction / m_DirectionResponseTime, damp.angularSpeed, dt);
  m_Animator->SetFloat(m_DirectionId, direction, damp.direction, dt);
}

// --- Agent

void Agent::Start() {
  if (!agent) agent = GetComponent<NavAgent>();
  if (agent) {
    agent->updateRotation = false;  // the clips turn the character
    agent->stoppingDistance = kStoppingDistance;
    agent->SetEnabled(true);
  }
  animator = GetComponent<AnimController>();
  locomotion = std::make_unique<Locomotion>(animator.get());
  if (SceneObject* camObject = scene().FindWithTag("MainCamera")) cam = camObject->GetComponent<Camera>();
  SetDestination();
}

void Agent::SetDestination() {
  if (animator) {
    animator->SetBool(kInCombatId, true);
    animator->SetFloat(kWeaponNumberId, static_cast<float>(kAutomaticGun));
    animator->SetInteger(kWeaponTypeId, kAutomaticGun);
  }
  if (!target) return;
  const Vec3 goal = target->position();
  // The marker faces along the target's place seen from the scene's origin, its top toward +z.
  const Quat q = Quat::LookRotation(goal, Vec3(0, 0, 1));
  if (cube) marker_ = scene().Instantiate(cube, goal + Vec3(0, kMarkerRise, 0), q);
  if (agent) agent->SetDestination(goal);
}

bool Agent::Done() const {
  return !agent || (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance);
}

void Agent::Update() {
  float speed = 0;
  float direction = 0;
  if (!Done()) {
    const Vec3 desired = agent->desiredVelocity();
    speed = desired.magnitude();
    const Vec3 local = Quat::Inverse(transform().rotation()) * desired;
    direction = std::atan2(local.x, local.z) * kDegreesPerRadian;
  }
  if (locomotion) locomotion->Do(speed, direction);
}

void Agent::OnAnimatorMove() {
  const float dt = Time::deltaTime();
  if (!animator || dt <= 0) return;
  if (agent && agent->isActiveAndEnabled()) agent->SetVelocity(animator->deltaPosition() / dt);
  transform().SetRotation(animator->rootRotation());
}

}  // namespace regolith
