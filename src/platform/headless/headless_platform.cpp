#include "platform/headless/headless_platform.h"

#include "core/scene/application.h"
#include "core/scene/screen.h"

namespace regolith {

HeadlessPlatform::HeadlessPlatform(int width, int height, float frameTime) : frameTime_(frameTime) {
  Screen::SetSize(width, height);
}

int64_t HeadlessPlatform::Run(Scene& scene, const std::function<bool()>& shouldStop) {
  int64_t frames = 0;
  while (!shouldStop()) {
    scene.Step(frameTime_);
    ++frames;
    if (Application::quitRequested()) break;  // the game's Quit entry ends the run after its frame
  }
  return frames;
}

}  // namespace regolith
