/*
 * Builds the root motion functions a clip can hold: one returns fixed rates, the other scales them
 * by a float parameter read at each call, its name hashed once when the function is made.
 */
#include "core/animation/anim_clip.h"

#include "core/animation/anim_controller.h"

namespace regolith {

AnimRootMotionFn ConstantRootMotion(Vec3 velocity, float turnDegreesPerSecond) {
  return [velocity, turnDegreesPerSecond](const AnimController&) {
    return AnimRootMotion{velocity, turnDegreesPerSecond};
  };
}

AnimRootMotionFn ScaledRootMotion(Vec3 velocity, float turnDegreesPerSecond, std::string parameter) {
  const int id = AnimController::StringToHash(parameter);
  return [velocity, turnDegreesPerSecond, id](const AnimController& a) {
    const float s = a.GetFloat(id);
    return AnimRootMotion{velocity * s, turnDegreesPerSecond * s};
  };
}

}  // namespace regolith
