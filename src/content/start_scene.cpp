#include "content/scenes.h"

namespace regolith {

void BuildStartScene(Scene& scene) {
  scene.name = "start";
  scene.CreateObject("StartShow");
}

}  // namespace regolith
