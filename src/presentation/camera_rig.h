#pragma once
// The play camera rig: a container point that follows the player on the ground
// (CameraContainer), the camera that chases the point it is told to follow at an offset
// (CameraControl), and a level catch plane on the layer "CamCube" that pans the view when the
// player drags over the ground in construction mode (CameraPlane). The container switches the
// rig between player mode and construction mode and raises the view four units per level.
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Camera;
class CameraControl;
class CameraPlane;

// Marks the digger's site for the camera rig; it has no behaviour of its own.
class DiggerSelector : public Behaviour {};

class CameraContainer : public Behaviour {
 public:
  Ref<SceneObject> target;  // the player
  Ref<CameraPlane> plane;
  Ref<CameraControl> camControl;
  bool playerMode = true;
  Vec3 baseOffset{5.5f, 7, -3};
  Vec3 constructOffset{5, 11, -3};

  void Start() override;
  void Update() override;

  void SetConstructMode();
  void SetPlayerMode();
  // Glides the camera to look at `point` from `offset`, turned as construction mode turns it
  // (along the offset), until SetPlayerMode; the container keeps following the player. The older
  // grid builder shows its plot so.
  void ShowPoint(SceneObject& point, const Vec3& offset);
  void SetLevel(int level);
  void ChangeLevelComplete();

 private:
  void FollowPlayer();
};

class CameraControl : public Behaviour {
 public:
  Ref<SceneObject> target;
  Vec3 offset{5.5f, 7, -3};
  Ref<CameraPlane> plane;
  bool constructMode = false;
  Ref<SceneObject> rotator;

  void Start() override;
  void Update() override;

 private:
  void LookAtTargetThroughRotator();
};

class CameraPlane : public Behaviour {
 public:
  Ref<Camera> mainCamera;
  Ref<SceneObject> fakeTarget;
  Vec3 prevposition;
  bool constructMode = false;
  CallbackList mb;  // the drag step while a drag is under way

  void Update() override;
  void OnMouseDragX();

 private:
  bool CastFromPointer(Vec3& point) const;
};

}  // namespace regolith
