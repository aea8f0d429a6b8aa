#pragma once
// The bots of the game scene: the scout bots' circuit around the home (waypoint objects tagged
// "BotDestinations", each with a small beacon), one scout bot out on it from the start, and the
// firing range beside where the player wakes, where two armed showcase bots walk up and shoot at a
// target board (BotAnimator fires on its own; BotAnimator1 waits for the keys H and J).
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/vec3.h"
#include "core/scene/scene.h"

namespace regolith {

// The circuit's waypoints, in the order the scouts visit them.
const std::vector<Vec3>& BotCircuit();

// Builds "BotCircuit" (the waypoints), "ScoutBot" and "FiringRange" (the armed bots and their
// target).
void BuildBots(Scene& scene);

// The scout bots for the state dump: name, position, state, the waypoint walked to or searched
// at, and how many units their loot holds.
nlohmann::ordered_json DumpBots(const Scene& scene);

}  // namespace regolith
