/*
 * Turns the tool enumerators into text and reads wall kinds back; a value outside the enumerators
 * gives "?".
 */
#include "construction/construction_types.h"

namespace regolith {

const char* ToString(BuildType t) {
  switch (t) {
    case BuildType::Floor: return "Floor";
    case BuildType::Wall: return "Wall";
    case BuildType::OnFloor: return "OnFloor";
  }
  return "?";
}

const char* ToString(WallType t) {
  switch (t) {
    case WallType::Wall: return "Wall";
    case WallType::SmallWindow: return "SmallWindow";
    case WallType::BigWindow: return "BigWindow";
    case WallType::Door: return "Door";
  }
  return "?";
}

const char* ToString(TileType t) {
  switch (t) {
    case TileType::Floor: return "Floor";
    case TileType::Stair: return "Stair";
    case TileType::StairWall: return "StairWall";
    case TileType::Turret: return "Turret";
    case TileType::Digger: return "Digger";
  }
  return "?";
}

// Compares with ToString's own output, so both directions use the same names. The match is exact:
// "Door" is found, "door" is not, and a kind left out of kWallTypes would never be.
std::optional<WallType> WallTypeFromString(std::string_view name) {
  for (WallType t : kWallTypes)
    if (name == ToString(t)) return t;
  return std::nullopt;
}

}  // namespace regolith
