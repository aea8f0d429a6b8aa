#pragma once
// The small stand-alone camera rigs: an older follow camera with two offsets, a fixed-offset
// follower, two mouse orbit cameras, a sideways-drifting orbit and the minimap follower. The
// play rig (camera_rig.h) is what the game scene uses; these are ready for other scenes.
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CameraController : public Behaviour {
 public:
  Ref<SceneObject> target;
  Vec3 offsetPlayer{0, -6, 6};
  Vec3 offsetConstruct{0, -12, 6};
  Vec3 newOffset;
  Vec3 offset;
  int speed = 10;
  CallbackList updateCamera;

  void Start() override;
  void LateUpdate() override { updateCamera.Invoke(); }
  void SetCameraMode(int num);

  void PlayerStep();
  void ConstructStep();
  void CorrectDistance();
};

class CameraControllerA : public Behaviour {
 public:
  Ref<SceneObject> target;
  Vec3 offset1{0, -6, 6};
  void LateUpdate() override;
};

// Orbits the target while the primary button is held; the wheel changes the distance.
class CameraMouseDrag : public Behaviour {
 public:
  Ref<SceneObject> target;
  float distance = 5;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float distanceMin = 0.5f;
  float distanceMax = 15;
  float smoothTime = 2;
  float rotationYAxis = 0;
  float rotationXAxis = 0;
  float velocityX = 0;
  float velocityY = 0;

  void Start() override;
  void LateUpdate() override;
  static float ClampAngle(float angle, float min, float max);

 protected:
  // The orbit with line-of-sight correction shortens the distance here.
  virtual void CorrectForObstacles(const Vec3& /*cameraPosition*/) {}
  void Orbit(bool lineOfSight);
};

// The same orbit, pulled in front of whatever stands between the target and the camera.
class DragMouseOrbit : public CameraMouseDrag {
 public:
  void LateUpdate() override;
  static float ClampAngle(float angle, float min, float max);
};

class CameraMouseRotate : public Behaviour {
 public:
  Ref<SceneObject> target;
  float RotationSpeed = 1;
  bool mLeft = true;
  void Update() override;
};

class MinimapCamera : public Behaviour {
 public:
  Ref<SceneObject> target;
  void Start() override;
  void Update() override;
};

}  // namespace regolith
