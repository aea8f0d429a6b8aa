#pragma once
// The planet's ground around the home: a flat play area (the home site at z < 0 and the
// digger site at z >= 0) with rolling relief and rocks beyond it. The flat area is walkable:
// it carries a box collider and is the navigation mesh's ground; rocks in it are obstacles.
#include "core/scene/scene.h"

namespace regolith {

struct TerrainLayout {
  float flatHalfSize = 60;     // the flat square's half extent around the origin
  float reliefHalfSize = 160;  // how far the relief reaches
  int reliefCells = 64;        // grid resolution of the relief mesh along one side
  int reliefChunkCells = 16;   // cells along a side of one relief renderer
  int groundTiles = 16;        // tiles along a side of the flat ground, one renderer each
};

// Builds the ground under `parent` (or at the root): objects "Ground" (its tiles and the home
// site's pad as children), "Relief" (its chunks as children) and "Rocks".
SceneObject* BuildTerrain(Scene& scene, const TerrainLayout& layout = {});

// Height of the relief at a world point; 0 inside the flat area.
float TerrainHeight(const TerrainLayout& layout, float x, float z);

}  // namespace regolith
