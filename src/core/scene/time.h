#pragma once
// Time: the clocks game code reads. The frame loop advances it once per frame: frame time
// (scaled by timeScale), game time since start, and real time since start, which pausing
// (timeScale 0) does not stop. Headless runs feed a fixed frame time, so real time advances
// with the frames and runs are reproducible.
#include <cstdint>

namespace regolith {

class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static int64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  // Called by the frame loop at the start of each frame with the real duration of the frame.
  static void Advance(float realDelta) {
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    realtime_ += realDelta;
    ++frameCount_;
  }
  // Back to the start (a new run, or a test).
  static void Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = realtime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
  }

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
};

}  // namespace regolith
