#pragma once
// StandInWalker: walks the player's character with the keys (W A S D, the arrows) or the
// on-screen joystick, relative to the camera's view of the ground, on a character capsule with
// gravity, and turns the character toward where it walks. It feeds the input's magnitude to the
// character's animation, as the float parameter the scene names by id (the model's content
// exports it). It stands in for the full movement modes of the player.
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class AnimController;
class CharacterController;
class VirtualJoystick;

class StandInWalker : public Behaviour {
 public:
  float speed = 4.5f;     // units per second at full input
  float turnSpeed = 540;  // degrees per second
  float gravity = 20;     // units per second squared
  Ref<VirtualJoystick> joystick;
  // Id (AnimController::StringToHash) of the animation's float parameter fed with the input's
  // magnitude every frame; 0: none.
  int inputMagnitudeParameter = 0;

  void Start() override;
  void Update() override;

  // The walking direction on the ground for an input (x right, y forward on the screen).
  static Vec3 GroundDirection(const Vec2& input, const Vec3& cameraForward);

 private:
  Vec2 ReadInput() const;
  Ref<CharacterController> body_;
  Ref<AnimController> anim_;
  float fallSpeed_ = 0;
};

}  // namespace regolith
