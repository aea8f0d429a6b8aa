#include "core/scene/random.h"

#include "core/scene/scene.h"

namespace regolith {

Rng& Random::Generator() {
  static Rng fallback;  // draws made with no scene (tools, early start-up)
  Scene* s = Scene::active();
  return s ? s->random() : fallback;
}

}  // namespace regolith
