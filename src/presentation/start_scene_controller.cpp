/*
 * Plays a timed camera show. Start freezes the model's animation and begins the camera's rise;
 * Update then turns the camera toward the head and counts the timers down. A timer that reaches
 * zero is set to a huge value, so its step runs once. With the default values the plane starts to
 * sink at 0.1 s, the animation wakes at 0.5 s, the camera sweeps at 3 s and turns faster from 4 s.
 */
#include "presentation/start_scene_controller.h"

#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/scene/time.h"
#include "core/tween/tweens.h"

namespace regolith {

namespace {
constexpr float kOutOfReach = 10000000;
}

void StartSceneController::Start() {
  anim = GetComponentInChildren<AnimController>();
  if (anim) anim->speed = 0;
  StartShow();
}

void StartSceneController::StartShow() {
  if (cam) Tweens::MoveY(*cam, 4, 3).SetEase(eas);
  wasStarted = true;
}

void StartSceneController::Update() {
  if (Input::GetKeyDown(KeyCode::Q)) StartShow();
  if (!wasStarted) return;
  const float dt = Time::deltaTime();
  if (go && head && cam) {
    // The helper object stands where the camera is and faces the head, which yields the goal
    // rotation; the camera then turns toward it by a limited step per frame.
    go->SetPosition(cam->position());
    go->LookAt(head->position());
    cam->SetRotation(Quat::RotateTowards(cam->rotation(), go->rotation(), dt * camSpeed));
  }
  c2 -= dt;
  a1 -= dt;
  a3 -= dt;
  a4 -= dt;
  p1 -= dt;
  if (c2 <= 0) {
    c2 = 1000000;
    if (cam) Tweens::Move(*cam, cam->position() + Vec3(9, 0, -4), 6).SetEase(eas);
  }
  if (a1 <= 0) {
    a1 = kOutOfReach;
    if (anim) anim->speed = 1;
  }
  if (a3 <= 0) {
    a3 = kOutOfReach;
    camSpeed = 35;
  }
  if (a4 <= 0) a4 = kOutOfReach;
  if (p1 <= 0) {
    p1 = kOutOfReach;
    if (plane) Tweens::MoveY(*plane, -0.1f, 2);
  }
  if (Input::GetKeyDown(KeyCode::W)) offset.y = 5;
  if (Input::GetKeyDown(KeyCode::E)) {
    offset.x = -22;
    if (cam) Tweens::Move(*cam, transform().position() + offset, 7).SetEase(eas);
  }
  if (Input::GetKeyDown(KeyCode::Space) && anim) anim->speed = 1;
}

}  // namespace regolith
