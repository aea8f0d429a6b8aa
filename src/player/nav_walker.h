#pragma once
// The stand-alone navigation walker: a test character that checks the locomotion animations
// against navigation. `Agent` (a behaviour on the character) puts it into the automatic gun's
// combat pose on its first frame, marks its target with a copy of a marker template and walks
// there on the navigation mesh; every frame it hands the walk's speed and turn to `Locomotion`,
// which feeds them to the animation controller. The clips' root motion moves the character:
// the agent only plans and keeps it on the mesh. Nothing else in the game refers to it; the
// walker test scene (content/walker_scene.h) places it.
//
// The controller it drives has, on layer 0, the state machine "Locomotion" with the states
// named in walker_anim, and the float parameters "Z" (speed), "AngularSpeed" and "X"
// (direction, degrees off the facing), and the combat pose's "InCombat", "WeaponNumber" and
// "WeaponType".
#include <memory>
#include <string_view>

#include "core/animation/anim_controller_def.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/template.h"

namespace regolith {

class AnimController;
class Camera;
class NavAgent;
class SceneObject;

namespace walker_anim {
inline constexpr std::string_view kSpeed = "Z";
inline constexpr std::string_view kAngularSpeed = "AngularSpeed";
inline constexpr std::string_view kDirection = "X";
inline constexpr std::string_view kInCombat = "InCombat";          // bool
inline constexpr std::string_view kWeaponNumber = "WeaponNumber";  // float
inline constexpr std::string_view kWeaponType = "WeaponType";      // int
// The automatic gun, as both weapon parameters number it.
inline constexpr int kAutomaticGun = 3;

// Full names of the locomotion states (layer 0, the "Locomotion" state machine).
inline constexpr std::string_view kIdle = "Locomotion.Idle";
inline constexpr std::string_view kTurnOnSpot = "Locomotion.TurnOnSpot";
inline constexpr std::string_view kPlantNTurnLeft = "Locomotion.PlantNTurnLeft";
inline constexpr std::string_view kPlantNTurnRight = "Locomotion.PlantNTurnRight";
inline constexpr std::string_view kWalkRun = "Locomotion.WalkRun";

inline constexpr int kSpeedId = AnimNameHash(kSpeed);
inline constexpr int kAngularSpeedId = AnimNameHash(kAngularSpeed);
inline constexpr int kDirectionId = AnimNameHash(kDirection);
inline constexpr int kInCombatId = AnimNameHash(kInCombat);
inline constexpr int kWeaponNumberId = AnimNameHash(kWeaponNumber);
inline constexpr int kWeaponTypeId = AnimNameHash(kWeaponType);
inline constexpr int kIdleId = AnimNameHash(kIdle);
inline constexpr int kTurnOnSpotId = AnimNameHash(kTurnOnSpot);
inline constexpr int kPlantNTurnLeftId = AnimNameHash(kPlantNTurnLeft);
inline constexpr int kPlantNTurnRightId = AnimNameHash(kPlantNTurnRight);
inline constexpr int kWalkRunId = AnimNameHash(kWalkRun);
}  // namespace walker_anim

// Locomotion: one frame's parameter feeding for one animation controller. Which damping each
// parameter gets depends on the state layer 0 is in: the speed is set at once while standing
// (so a walk starts without a lag); the turn rate is smoothed while walking or blending; the
// direction is held while turning on the spot or blending, so a turn already chosen is not
// re-chosen half-way. Each frame starts "Z" at 1 and "X" at 14 before damping them toward the
// new values, as the walker's controller was tuned with. Holds a handle to the controller,
// owns nothing.
class Locomotion {
 public:
  explicit Locomotion(AnimController* animator);

  // One frame: `speed` in metres per second, `direction` in degrees off the facing (positive
  // to the right), damped over this frame's time.
  void Do(float speed, float direction);

  // The damping times (seconds; 0: set at once) for the state the layer is in.
  struct DampTimes {
    float speed = 0;
    float angularSpeed = 0;
    float direction = 0;
  };
  DampTimes DampTimesNow() const;

  Ref<AnimController> m_Animator;
  int m_SpeedId = 0;
  int m_AgularSpeedId = 0;
  int m_DirectionId = 0;
  float m_SpeedDampTime = 0.1f;
  float m_AnguarSpeedDampTime = 0.25f;
  float m_DirectionResponseTime = 0.2f;  // the turn rate asked for is direction / this
};

// Agent: walks its character to `target` by navigation, driving the locomotion clips. Needs a
// NavAgent and an AnimController on its object; handles the controller's root motion (the
// agent moves by it, the character turns by it).
class Agent : public Behaviour {
 public:
  Ref<NavAgent> agent;
  Ref<AnimController> animator;
  std::unique_ptr<Locomotion> locomotion;
  TemplateId cube;  // the marker shown over the target (scene setting; may be empty)
  Ref<Camera> cam;  // the camera of the object tagged "MainCamera"
  Ref<SceneObject> target;

  // How near the walk comes to the target.
  static constexpr float kStoppingDistance = 5;
  // The marker floats this high over the target.
  static constexpr float kMarkerRise = 2;

  void Start() override;
  void Update() override;
  bool HandlesRootMotion() const override { return true; }
  void OnAnimatorMove() override;

  // The combat pose, the marker, and the agent's destination.
  void SetDestination();

  // Whether the walk is over: no path pending and within the stopping distance.
  bool Done() const;

  // The marker SetDestination made (absent without `cube`).
  const Ref<SceneObject>& placedMarker() const { return marker_; }

 private:
  Ref<SceneObject> marker_;
};

}  // namespace regolith
