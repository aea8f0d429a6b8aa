#pragma once
// Builds a home without taps: every floor position of a level, then every wall around them (all
// plain walls), as the stress scene and the benchmarks want a finished three-storey home.
#include <vector>

#include "construction/home_constructor.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"

namespace regolith {

// Builds every floor position of `level` (all but the last when asked), then every wall.
inline void BuildHomeLevel(HomeConstructor& home, int level, bool skipLastTile = false) {
  home.currentLevel = level;
  std::vector<TileObject*> tiles;
  for (auto& [key, tile] : home.fl[level]) tiles.push_back(tile.get());
  if (skipLastTile) tiles.pop_back();
  for (auto& t : tiles)
    if (t->state == 0) t->Build(3);
  if (skipLastTile) return;
  std::vector<Ref<WallObject>> walls;
  for (auto& [key, wall] : home.wl[level]) walls.push_back(wall.get());
  home.wallType = WallType::Wall;
  for (auto& w : walls)
    if (w && w->state <= 0) w->Build(3);
}

inline void BuildWholeHome(HomeConstructor& home) {
  for (int level = 0; level < 3; ++level) BuildHomeLevel(home, level);
}

}  // namespace regolith
