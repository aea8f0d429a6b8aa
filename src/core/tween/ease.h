#pragma once
// Eases: the shapes of timed value changes, shared by every tween in the game (timed moves and
// fades, the sliding doors' own value tweens). EaseValue maps progress t in 0..1 to eased
// progress; t is clamped, 0 gives exactly 0 and 1 exactly 1. Bounce and elastic eases leave
// 0..1 on the way (that is their look).
namespace regolith {

enum class Ease {
  Linear,
  QuadOut,     // 1 - (1 - t)^2: the default of timed moves
  InOutCubic,  // 4t^3 up to the middle, mirrored after it
  CubicIn,     // t^3
  CubicOut,    // (t - 1)^3 + 1
  BounceIn,    // 1 - BounceOut(1 - t)
  BounceOut,   // four parabolic arcs, settling at 1
  ElasticIn,   // mirror of ElasticOut: winds up before leaving 0
  ElasticOut,  // overshoots and rings down to 1, period 0.3
};

float EaseValue(Ease ease, float t);

}  // namespace regolith
