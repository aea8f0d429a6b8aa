#pragma once
// HeadlessPlatform: the backend without a window or sound. A virtual screen (1280 x 720 by
// default), no input of its own (an input script may feed some), and a virtual clock with a
// fixed frame time in which real time advances with the frames, so runs are reproducible.
#include <functional>

#include "core/scene/scene.h"

namespace regolith {

class HeadlessPlatform {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  HeadlessPlatform(int width, int height, float frameTime = kDefaultFrameTime);

  // Steps the scene one fixed frame at a time until `shouldStop` returns true (it is asked
  // before every frame) or the game asks to quit (`Application::Quit`). Returns the number of frames stepped.
  int64_t Run(Scene& scene, const std::function<bool()>& shouldStop);

  float frameTime() const { return frameTime_; }

 private:
  float frameTime_;
};

}  // namespace regolith
