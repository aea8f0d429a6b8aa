#pragma once
// NavBakeSettings: the numbers the navigation mesh is built with. One agent size per mesh:
// every NavAgent walks the mesh baked for `agentRadius` and `agentHeight`, whatever its own
// radius and height say. Lengths in metres, angles in degrees.
namespace regolith {

struct NavBakeSettings {
  float agentRadius = 0.5f;     // clearance kept from walls, ledges and obstacles
  float agentHeight = 2.0f;     // headroom needed under overhangs and floating obstacles
  float maxClimb = 0.4f;        // highest step walked up or down
  float maxSlope = 45.0f;       // steepest walkable surface
  float cellSize = 0.3f;        // horizontal voxel size (smaller: finer, slower bakes)
  float cellHeight = 0.2f;      // vertical voxel size; heights are this precise
  int tileSize = 48;            // cells per tile side; a change at runtime rebuilds whole tiles
};

}  // namespace regolith
