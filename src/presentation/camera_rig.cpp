/*
 * The container, the camera and the catch plane each run their own Update and meet through a few
 * shared fields. The container's mode methods write the camera's target, offset and constructMode
 * and the plane's constructMode. The camera then glides to target plus offset, whoever set them,
 * and the plane turns pointer drags into moves of fakeTarget. Player mode is what Start sets up.
 */
#include "presentation/camera_rig.h"

#include "construction/home_constructor.h"
#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/physics/physics.h"
#include "core/render/camera.h"
#include "core/scene/layers.h"
#include "core/scene/time.h"
#include "core/tween/tweens.h"
#include "core/ui/event_system.h"

namespace regolith {

namespace {
constexpr float kFollowSpeed = 10;     // units per second, container and camera
constexpr float kPlayTurnSpeed = 15;   // degrees per second
constexpr float kBuildTurnSpeed = 40;  // degrees per second
}  // namespace

// --- CameraContainer

void CameraContainer::Start() {
  playerMode = true;
  if (plane) plane->constructMode = false;
  if (camControl) {
    camControl->offset = baseOffset;
    camControl->target = target;
    camControl->constructMode = false;
  }
  FollowPlayer();
}

void CameraContainer::Update() {
  if (playerMode) FollowPlayer();
}

void CameraContainer::FollowPlayer() {
  if (!target) return;
  transform().SetPosition(
      Vec3::MoveTowards(transform().position(), target->position(), Time::deltaTime() * kFollowSpeed));
}

void CameraContainer::SetConstructMode() {
  if (!target) return;
  HomeConstructor* home = HomeConstructor::instance.get();
  Vec3 goal = transform().position();
  // The sign of the player's z chooses the site: below zero the home, centred on its first child,
  // otherwise the digger's. If no centre is found, the goal stays where the container already is.
  if (target->position().z < 0) {
    if (home) {
      home->StartConstructMode(true);
      if (SceneObject* centre = home->transform().GetChild(0)) goal = centre->position();
    }
  } else {
    if (home) home->StartConstructMode(false);
    if (auto* site = scene().FindObjectOfType<DiggerSelector>()) goal = site->transform().position();
  }
  Tweens::Move(transform(), goal, 2);
  // The camera now chases the container, so it follows the two-second glide and any later move of
  // it.
  if (camControl) camControl->target = &gameObject();
  // Must be off during the glide, or Update would pull the container back toward the player.
  playerMode = false;
  if (plane) plane->constructMode = true;
  if (camControl) {
    camControl->constructMode = true;
    camControl->offset = constructOffset;
  }
}

// Nothing jumps here: the container and the camera both travel back at kFollowSpeed in their own
// Update.
void CameraContainer::SetPlayerMode() {
  if (camControl) camControl->offset = baseOffset;
  playerMode = true;
  if (plane) plane->constructMode = false;
  if (camControl) {
    camControl->target = target;
    camControl->constructMode = false;
  }
}

// playerMode is left alone, so the container is still beside the player when the camera is handed
// back.
void CameraContainer::ShowPoint(SceneObject& point, const Vec3& offset) {
  if (!camControl) return;
  camControl->target = &point;
  camControl->offset = offset;
  camControl->constructMode = true;
}

void CameraContainer::SetLevel(int level) {
  if (plane) plane->constructMode = false;
  if (!camControl) return;
  // Counted from the base offset, not the current one, so repeated calls don't add up: level 2
  // gives a height of 11 + 8 = 19.
  camControl->offset = constructOffset + Vec3(0, 4.0f * static_cast<float>(level), 0);
  Vec3 goal = (camControl->target ? camControl->target->position() : transform().position()) + camControl->offset;
  // Dragging is off until this one-second move completes, when ChangeLevelComplete turns it on
  // again.
  Tweens::Move(camControl->transform(), goal, 1).OnComplete(*this, [this] { ChangeLevelComplete(); });
}

void CameraContainer::ChangeLevelComplete() {
  if (plane) plane->constructMode = true;
}

// --- CameraControl

void CameraControl::Start() {
  // The first placement is immediate, so the scene doesn't open with the camera gliding in from
  // elsewhere.
  if (target) {
    transform().SetPosition(target->position() + offset);
    LookAtTargetThroughRotator();
    if (rotator) transform().SetRotation(rotator->rotation());
  }
  SceneObject* player = scene().FindWithTag("Player");
  if (!player) return;
  auto* anim = player->GetComponentInChildren<AnimController>();
  if (!anim) return;
  anim->CrossFade("wakeup_motherfucker", 0.001f);
  anim->Update(0);
}

// The rotator is a helper placed at the camera and aimed at the target; its rotation is the one
// the camera then turns toward at a limited rate.
void CameraControl::LookAtTargetThroughRotator() {
  if (!rotator || !target) return;
  rotator->SetPosition(transform().position());
  rotator->LookAt(target->position());
}

void CameraControl::Update() {
  if (!target) return;
  const float dt = Time::deltaTime();
  transform().SetPosition(Vec3::MoveTowards(transform().position(), target->position() + offset, dt * kFollowSpeed));
  if (!constructMode) {
    LookAtTargetThroughRotator();
    if (rotator)
      transform().SetRotation(Quat::RotateTowards(transform().rotation(), rotator->rotation(), dt * kPlayTurnSpeed));
  } else {
    // The view direction comes from the offset, not from where the target is, so the angle holds
    // steady while the camera is still catching up with a pan.
    transform().SetRotation(
        Quat::RotateTowards(transform().rotation(), Quat::LookRotation(-offset, Vec3::up()), dt * kBuildTurnSpeed));
  }
}

// --- CameraPlane

bool CameraPlane::CastFromPointer(Vec3& point) const {
  if (!mainCamera) return false;
  RaycastHit hit;
  Ray ray = mainCamera->ScreenPointToRay(Input::mousePosition());
  // Only the catch plane's layer is tested, so scenery in front can't take the hit; on a miss
  // `point` is left unchanged.
  if (!Physics::Raycast(ray, hit, 10000, LayerMask::Of(kCamCubeLayer))) return false;
  point = hit.point;
  return true;
}

void CameraPlane::Update() {
  if (Input::GetMouseButtonUp(0)) {
    if (EventSystem::IsPointerOverUI()) return;
    mb.Clear();
  } else if (!mb.empty()) {
    // Runs before the press test below, so a new drag takes its first step on the following frame.
    mb.Invoke();
  }
  transform().SetRotation(Quat::identity());
  if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI() && constructMode) {
    Vec3 point;
    if (CastFromPointer(point)) {
      prevposition = point;
      mb.Set(this, &CameraPlane::OnMouseDragX);
    }
  }
}

void CameraPlane::OnMouseDragX() {
  if (!constructMode) return;
  Vec3 point;
  if (!CastFromPointer(point) || !fakeTarget) return;
  // The target moves against the drag by half its length: pulling the ground 2 units along +x
  // moves it 1 unit along -x.
  fakeTarget->SetPosition(fakeTarget->position() + (prevposition - point) / 2);
  prevposition = point;
}

}  // namespace regolith
