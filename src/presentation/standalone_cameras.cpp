/*
 * Places cameras relative to a target object; a rig without a target does not move its camera. The
 * rig with two offsets runs its frame through a callback list: one step places the camera from the
 * current offset, another moves that offset toward the wanted one, and a mode change swaps the
 * list and the goal together. The two mouse orbits share one routine that turns input into
 * velocity, velocity into angles and angles into a position. They differ in how they limit the
 * pitch and in a line-of-sight check.
 */
#include "presentation/standalone_cameras.h"

#include "core/input/input.h"
#include "core/math/mathf.h"
#include "core/physics/physics.h"
#include "core/physics/rigidbody.h"
#include "core/scene/time.h"

namespace regolith {

// --- CameraController

void CameraController::Start() {
  updateCamera.Clear();
  updateCamera.Add(this, &CameraController::PlayerStep);
  updateCamera.Add(this, &CameraController::CorrectDistance);
  newOffset = offsetPlayer;
}

void CameraController::PlayerStep() {
  if (!target) return;
  // The offset is subtracted, so the default (0, -6, 6) puts the camera 6 above the target and 6
  // behind it along z.
  transform().SetPosition(target->position() - offset);
  transform().LookAt(target->position() - Vec3(0, 1, 0));
}

void CameraController::ConstructStep() { PlayerStep(); }

void CameraController::CorrectDistance() {
  offset = Vec3::MoveTowards(offset, newOffset, Time::deltaTime() * static_cast<float>(speed));
}

// Mode 1 is construct and 0 is player; any other number changes nothing. Only the goal is set
// here, so the camera glides: the default offsets lie 6 units apart, which takes about 0.6 s at
// speed 10.
void CameraController::SetCameraMode(int num) {
  if (num == 1) {
    updateCamera.Clear();
    updateCamera.Add(this, &CameraController::ConstructStep);
    updateCamera.Add(this, &CameraController::CorrectDistance);
    newOffset = offsetConstruct;
  } else if (num == 0) {
    // Without the Clear, the steps of the mode being left would keep running beside the new ones.
    updateCamera.Clear();
    updateCamera.Add(this, &CameraController::PlayerStep);
    updateCamera.Add(this, &CameraController::CorrectDistance);
    newOffset = offsetPlayer;
  }
}

void CameraControllerA::LateUpdate() {
  if (!target) return;
  transform().SetPosition(target->position() - offset1);
  transform().LookAt(target->position());
}

// --- orbit cameras

void CameraMouseDrag::Start() {
  Vec3 angles = transform().eulerAngles();
  rotationYAxis = angles.y;
  rotationXAxis = angles.x;
  if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
}

float CameraMouseDrag::ClampAngle(float angle, float min, float max) {
  if (angle < -360 || angle > 360) angle = 0;
  return Mathf::Clamp(angle, min, max);
}

// Takes off one full turn at most before applying the limits: 370 becomes 10 and -370 becomes -10.
float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

void CameraMouseDrag::Orbit(bool lineOfSight) {
  if (!target) return;
  if (Input::GetMouseButton(0)) {
    velocityX += xSpeed * Input::GetAxis("Mouse X") * distance * 0.02f;
    velocityY += ySpeed * Input::GetAxis("Mouse Y") * 0.02f;
  }
  rotationYAxis += velocityX;
  rotationXAxis -= velocityY;
  rotationXAxis = lineOfSight ? DragMouseOrbit::ClampAngle(rotationXAxis, yMinLimit, yMaxLimit)
                              : ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
  Quat r = Quat::Euler(rotationXAxis, rotationYAxis, 0);
  distance = Mathf::Clamp(distance - Input::GetAxis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);
  if (lineOfSight) {
    RaycastHit hit;
    if (Physics::Linecast(target->position(), transform().position(), hit))
      distance -= Vec3::Distance(hit.point, target->position());
  }
  transform().SetRotation(r);
  transform().SetPosition(target->position() + r * Vec3(0, 0, -distance));
  // The velocities fade instead of stopping, so the orbit coasts after the button is released.
  // With smoothTime 2 and a 1/60 s frame, about 3% is lost per frame.
  velocityX = Mathf::Lerp(velocityX, 0, Time::deltaTime() * smoothTime);
  velocityY = Mathf::Lerp(velocityY, 0, Time::deltaTime() * smoothTime);
}

void CameraMouseDrag::LateUpdate() { Orbit(false); }
void DragMouseOrbit::LateUpdate() { Orbit(true); }

void CameraMouseRotate::Update() {
  if (!target) return;
  transform().LookAt(target->position());
  float mouseX = Input::GetAxis("Mouse X");
  if (mouseX > 0) mLeft = true;
  if (mouseX < 0) mLeft = false;
  float step = RotationSpeed * Time::deltaTime();
  // With no mouse movement mLeft keeps the last direction, so the drift goes on the same way.
  bool towardRight = mouseX < 0 || !mLeft;
  transform().Translate(Vec3(towardRight ? step : -step, 0, 0));
}

void MinimapCamera::Start() { target = scene().FindWithTag("Player"); }

void MinimapCamera::Update() {
  if (target) transform().SetPosition(target->position());
}

}  // namespace regolith
