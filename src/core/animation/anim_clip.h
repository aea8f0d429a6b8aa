#pragma once
// AnimClip: one authored motion of a part-based model. It owns its length and loop flag, its
// events (named hooks sent as messages to the animated object when playback crosses their
// time), its root motion (velocity and turn rate, which may depend on the controller's
// parameters) and its pose tracks (keyframes of the local rotation, and optionally the local
// position, of child objects named by path, e.g. "Body/ArmL").
//
// Clips are plain values written in content code, for example:
//
//   AnimClip{.name = "Walk", .length = 1.0f, .loop = true,
//            .events = {{0.25f, "_AudioStep"}, {0.75f, "_AudioStep"}},
//            .rootMotion = ScaledRootMotion({0, 0, 1.5f}, 0, "InputMagnitude"),
//            .tracks = {{"Body/ArmL", {{0.0f, {-30, 0, 0}}, {0.5f, {30, 0, 0}}}}}}
//
// Keys of a track are sorted by time. A looping clip interpolates from its last key back to
// its first across the loop boundary; a clip that does not loop holds its first and last key.
// Rotation keys are blended as quaternions along the short arc: keys more than 180 degrees
// apart need a key in between.
#include <functional>
#include <string>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/message.h"

namespace regolith {

class AnimController;

// A named hook called on the animated object (SceneObject::SendMessage) when playback crosses
// `time` (seconds from the clip's start, 0..length; both ends allowed).
struct AnimEvent {
  float time = 0;
  std::string hook{};
  MessageValue value{};
};

// Root motion of a clip while it plays at full weight and normal speed: velocity in the
// object's local frame (units per second) and turn about the object's up axis (degrees per
// second, positive turns forward towards right).
struct AnimRootMotion {
  Vec3 velocity{};
  float turn = 0;
};
using AnimRootMotionFn = std::function<AnimRootMotion(const AnimController&)>;

// Root motion that does not depend on parameters.
AnimRootMotionFn ConstantRootMotion(Vec3 velocity, float turnDegreesPerSecond = 0);
// Root motion scaled by a float parameter, e.g. a walk moving at InputMagnitude x its speed.
AnimRootMotionFn ScaledRootMotion(Vec3 velocity, float turnDegreesPerSecond, std::string parameter);

struct AnimRotationKey {
  float time = 0;
  Vec3 euler{};  // local rotation, degrees (Quat::Euler order)
};

struct AnimPositionKey {
  float time = 0;
  Vec3 position{};  // local position
};

// Keys for one child object. An empty list leaves that channel of the child alone.
struct AnimTrack {
  std::string path{};
  std::vector<AnimRotationKey> rotation{};
  std::vector<AnimPositionKey> position{};
};

struct AnimClip {
  std::string name{};
  float length = 1;  // seconds, above 0
  bool loop = false;
  std::vector<AnimEvent> events{};
  AnimRootMotionFn rootMotion{};  // empty: the clip does not move the object
  std::vector<AnimTrack> tracks{};
};

}  // namespace regolith
