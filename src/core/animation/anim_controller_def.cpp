#include "core/animation/anim_controller_def.h"

#include "core/animation/anim_def_index.h"

namespace regolith {

const char* ToString(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Int: return "int";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

std::shared_ptr<const AnimControllerDef> AnimControllerDef::Finalize(AnimControllerDef def) {
  // The index points into the definition's strings and clips: build it where the definition
  // will stay.
  auto shared = std::make_shared<AnimControllerDef>(std::move(def));
  shared->index = BuildAnimDefIndex(*shared);
  return shared;
}

}  // namespace regolith
