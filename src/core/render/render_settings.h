#pragma once
// RenderSettings: the look of the loaded scene that is not on any object: ambient light, fog and
// the sky gradient. It is scene state (Scene::State): scene content sets it while it builds, the
// backend reads it, and every scene loaded starts from these defaults, so one scene's fog never
// shows in the next. UpdateEnvironment tells the backend that emissive surfaces or the sky
// changed and the ambient lighting should be recomputed (it compares environmentVersion).
#include <cstdint>

#include "core/math/color.h"

namespace regolith {

class Scene;

struct RenderSettings {
  Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};
  bool fog = false;
  Color fogColor{0.55f, 0.62f, 0.70f, 1.0f};
  float fogDensity = 0.01f;  // exponential fog, per unit of distance
  Color skyTopColor{0.23f, 0.42f, 0.72f, 1.0f};
  Color skyHorizonColor{0.70f, 0.78f, 0.86f, 1.0f};
  Color skyBottomColor{0.30f, 0.28f, 0.26f, 1.0f};

  void UpdateEnvironment() { ++environmentVersion_; }
  uint64_t environmentVersion() const { return environmentVersion_; }

  // The settings of the scene, to set them.
  static RenderSettings& Of(Scene& scene);
  // The settings of the scene, to read them: the defaults while it has set none.
  static const RenderSettings& Of(const Scene& scene);

 private:
  uint64_t environmentVersion_ = 0;
};

}  // namespace regolith
