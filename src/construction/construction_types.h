#pragma once
// The home's tool kinds and piece states, shared by the controller, the pieces and the panel.
#include <optional>
#include <string_view>

#include "construction/home_metrics.h"

namespace regolith {

// Tool group of the construction controller.
enum class BuildType { Floor, Wall, OnFloor };

// Kind of a wall. The order is the kind index k of the corner variants (mesh 6 + 3k + mask).
enum class WallType { Wall, SmallWindow, BigWindow, Door };
inline constexpr WallType kWallTypes[] = {WallType::Wall, WallType::SmallWindow, WallType::BigWindow, WallType::Door};

// Kind of thing placed on the floor with the OnFloor tools. StairWall is a stair built against
// a wall; it is never chosen as a tool, a stair position along a wall turns Stair into it.
enum class TileType { Floor, Stair, StairWall, Turret, Digger };

const char* ToString(BuildType t);
const char* ToString(WallType t);
const char* ToString(TileType t);
// The wall kind named by ToString; empty for any other text.
std::optional<WallType> WallTypeFromString(std::string_view name);

// Values of ConstructObject::state.
namespace piece_state {
constexpr int kBlocked = -1;  // red marker shown: not buildable
constexpr int kEmpty = 0;     // position without a piece
constexpr int kBuilt = 1;
constexpr int kStairExit = 2;  // the floor cell above a stair
}  // namespace piece_state

// Levels (storeys) of the home. kWholeHouse as the current level means no level is edited and
// every level is shown in full.
constexpr int kLevelCount = 3;
constexpr int kWholeHouse = 3;
constexpr bool IsHomeLevel(int level) { return level >= 0 && level < kLevelCount; }

}  // namespace regolith
