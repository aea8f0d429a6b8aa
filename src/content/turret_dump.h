#pragma once
// The turrets' part of --dump-state: every turret of the scene (the defences and the two
// showcase turrets) with what it aims at, how many shots it has fired and whether it is engaged.
#include <nlohmann/json.hpp>

#include "core/scene/scene.h"

namespace regolith {

// [{name, position, target (its object's name, or null), shots, engaged}, ...]
nlohmann::ordered_json DumpTurrets(const Scene& scene);

}  // namespace regolith
