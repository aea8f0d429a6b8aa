#pragma once
// AnimStateInfo: what a layer of an AnimController is playing (a state, its names and how far
// it has got). AnimStateHook: receives a controller's state enter and exit notices.
#include <string_view>

namespace regolith {

class AnimController;

// The names view the controller's shared definition: do not keep an info longer than the
// controller's definition.
struct AnimStateInfo {
  std::string_view name;      // "Idle"
  std::string_view fullPath;  // "Locomotion.Idle", "Locomotion.Combat.Shoot"
  int nameId = 0;             // AnimController::StringToHash of each
  int fullPathId = 0;
  // Passes through the state so far: 1.5 is half-way through the second loop. States that do
  // not loop keep counting past 1 while they hold their last pose.
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass at speed 1
  float speed = 1;   // the state's speed times its speed parameter
  bool loop = false;
  int layer = -1;

  bool valid() const { return !name.empty(); }
  // Matches the short name or the full path, or the id of either.
  bool IsName(std::string_view s) const { return valid() && (s == name || s == fullPath); }
  bool IsName(int id) const { return valid() && (id == nameId || id == fullPathId); }
};

// A state is entered when the layer starts playing it (at the start of the cross-fade into
// it) and exited when it stops playing (at the end of the cross-fade out of it, or at once
// when it is replaced without a fade). Notices are delivered after the controller's update
// step, in the order they happened, when the controller's state is already current.
class AnimStateHook {
 public:
  virtual ~AnimStateHook() = default;
  virtual void OnStateEnter(AnimController& /*controller*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(AnimController& /*controller*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace regolith
