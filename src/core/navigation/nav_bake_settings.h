#pragma once
// NavBakeSettings: the numbers the navigation mesh is built with. One agent size per mesh:
// every NavAgent walks the mesh baked for `agentRadius` and `agentHeight`, whatever its own
// radius and height say. Lengths in metres, angles in degrees; counts of voxel cells where the
// name says cells.
namespace regolith {

struct NavBakeSettings {
  // --- the agent
  float agentRadius = 0.5f;  // clearance kept from walls, ledges and obstacles
  float agentHeight = 2.0f;  // headroom needed under overhangs and floating obstacles
  float maxClimb = 0.4f;     // highest step walked up or down
  float maxSlope = 45.0f;    // steepest walkable surface

  // --- the voxels and tiles
  float cellSize = 0.3f;     // horizontal voxel size (smaller: finer, slower bakes)
  float cellHeight = 0.2f;   // vertical voxel size; heights are this precise
  int tileSize = 48;         // cells per tile side; a change at runtime rebuilds whole tiles
  int extraBorderCells = 3;  // cells a tile reads past its edges beyond the agent's radius, so
                             // its outline meets its neighbours' (0 or more)

  // --- from walkable cells to polygons
  int minRegionCells = 16;         // walkable islands of fewer cells are dropped (0 keeps all)
  float maxEdgeLength = 12.0f;     // longest polygon edge along an outline; longer ones are split
                                   // (0: no limit)
  float maxEdgeErrorCells = 0.6f;  // how far, in cells, a simplified outline may stray from the
                                   // cells' edge (0 or more; small values make many short edges)
  int maxVertsPerPolygon = 6;      // corners per polygon, 3 to 6

  // --- the height detail (how closely the mesh follows the relief)
  float detailSampleDistance = 1.2f;  // spacing of the height samples inside a polygon (0: only
                                      // its corners; otherwise at least 0.9)
  float detailMaxError = 0.1f;        // how far the detail surface may stray from the voxels'
};

}  // namespace regolith
