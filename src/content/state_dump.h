#pragma once
// The game's state as JSON, for --dump-state: bug reports and end-to-end tests read it. Each
// subsystem adds its own member.
#include <nlohmann/json.hpp>

#include "core/scene/scene.h"

namespace regolith {

nlohmann::ordered_json DumpGameState(const Scene& scene);

}  // namespace regolith
