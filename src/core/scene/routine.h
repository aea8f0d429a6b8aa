#pragma once
// Delayed routines: a step function owned by a behaviour that says, each time it runs, when
// it wants to run again. "Wait N seconds of game time, then run" and "run every frame until
// done" are both written this way. A routine stops when it returns Wait::Done(), or when its
// owner is removed or its object deactivated.
#include <cstdint>
#include <functional>

namespace regolith {

struct Wait {
  enum class Kind { Done, NextFrame, Seconds };
  Kind kind = Kind::Done;
  float seconds = 0;

  static Wait Done() { return {Kind::Done, 0}; }
  static Wait NextFrame() { return {Kind::NextFrame, 0}; }
  static Wait Seconds(float s) { return {Kind::Seconds, s}; }
};

using RoutineFn = std::function<Wait()>;

struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace regolith
