#include "content/state_dump.h"

#include "construction/home_constructor.h"
#include "core/scene/time.h"

namespace regolith {

nlohmann::ordered_json DumpGameState(const Scene& scene) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["scene"] = scene.name;
  state["frame"] = Time::frameCount();
  state["time"] = Time::time();
  state["objects"] = scene.objectCount();
  if (HomeConstructor::instance) state["home"] = HomeConstructor::instance->DumpState();
  return state;
}

}  // namespace regolith
