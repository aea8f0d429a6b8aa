#pragma once
// The start scene's show: the camera rises, sweeps sideways while turning toward the model's
// head, the ground plane sinks a little and the frozen model comes to life after half a
// second. Q restarts the rise; W, E and Space vary the show.
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/tween/ease.h"

namespace regolith {

class AnimController;

class StartSceneController : public Behaviour {
 public:
  Ref<AnimController> anim;
  Ref<SceneObject> plane;
  Ref<SceneObject> head;
  Ref<SceneObject> cam;
  Ref<SceneObject> go;
  Vec3 offset{5.5f, 5.5f, -3};
  const Ease eas = Ease::InOutCubic;
  bool wasStarted = false;
  float p1 = 0.1f;
  float a1 = 0.5f;
  float a3 = 4;
  float a4 = 5;
  float c2 = 3;
  float camSpeed = 5;

  void Start() override;
  void Update() override;

 private:
  void StartShow();
};

// Sits on the start scene's camera; the show moves the camera from the controller above.
class StartCameraController : public Behaviour {};

}  // namespace regolith
