/*
 * Each frame one input vector becomes a direction on the ground, which turns the object, gives the
 * animation its strength and then moves the object. Start looks up the capsule, the animation and,
 * if the scene set none, the joystick. Without a capsule the position is written directly, with no
 * gravity.
 */
#include "player/stand_in_walker.h"

#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/math/mathf.h"
#include "core/physics/character_controller.h"
#include "core/render/camera.h"
#include "core/scene/time.h"
#include "core/ui/virtual_joystick.h"

namespace regolith {

void StandInWalker::Start() {
  body_ = GetComponent<CharacterController>();
  anim_ = GetComponentInChildren<AnimController>();
  if (!joystick) joystick = scene().FindObjectOfType<VirtualJoystick>();
}

Vec2 StandInWalker::ReadInput() const {
  Vec2 keys(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
  Vec2 stick = joystick ? joystick->Direction() : Vec2();
  // The stronger device wins and a tie goes to the keys; the two are never added.
  Vec2 v = stick.sqrMagnitude() > keys.sqrMagnitude() ? stick : keys;
  // Two keys together give (1, 1), about 1.41 long, so diagonals are cut to full speed; a
  // half-pushed stick keeps its length.
  if (v.sqrMagnitude() > 1) v = v.normalized();
  return v;
}

Vec3 StandInWalker::GroundDirection(const Vec2& input, const Vec3& cameraForward) {
  Vec3 forward(cameraForward.x, 0, cameraForward.z);
  // A camera looking straight down has no horizontal forward to normalize, so world forward stands
  // in.
  forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vec3::forward();
  const Vec3 right = Vec3::Cross(Vec3::up(), forward);
  return right * input.x + forward * input.y;
}

void StandInWalker::Update() {
  const float dt = Time::deltaTime();
  const Vec2 input = ReadInput();
  const Camera* cam = Camera::main();
  const Vec3 move = GroundDirection(input, cam ? cam->transform().forward() : Vec3::forward());
  const float magnitude = Mathf::Clamp01(move.magnitude());

  if (magnitude > 0.05f) {
    const Quat facing = Quat::LookRotation(move, Vec3::up());
    transform().SetRotation(Quat::RotateTowards(transform().rotation(), facing, turnSpeed * dt));
  }
  if (anim_ && inputMagnitudeParameter != 0) anim_->SetFloat(inputMagnitudeParameter, magnitude, 0.08f, dt);
  if (!body_) {
    transform().SetPosition(transform().position() + move * (speed * dt));
    return;
  }
  // On the ground the fall speed is held at 1, not 0, so the capsule keeps pressing down; in the
  // air it grows from there.
  fallSpeed_ = body_->isGrounded() ? 1.0f : fallSpeed_ + gravity * dt;
  body_->Move(move * (speed * dt) + Vec3(0, -fallSpeed_ * dt, 0));
}

}  // namespace regolith
