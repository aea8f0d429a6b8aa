/*
 * Shows and builds a stair or turret position according to the home's current tile tool, and opens
 * the floor position above when a stair is built inside the cell.
 */
#include "construction/stair_object.h"

#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/home_meshes.h"
#include "construction/tile_object.h"

namespace regolith {

StairObject::StairObject(HomeGrid& inGrid, const Vec3& inKey, int inLevel) : ConstructObject(inGrid, inKey, inLevel) {
  prefs = TemplateSet(kStairSet);
}

void StairObject::Show(bool b) {
  tileType = home->tileType;
  ShowAs(b, tileType == TileType::Turret ? kTurretMarkerMesh : kStairMarkerMesh);
}

void StairObject::Build(int /*meshNUm*/) {
  TileType type = home->tileType;
  // The tool only says "stair"; the position itself knows whether it stands against a wall.
  if (isAtWall && type == TileType::Stair) type = TileType::StairWall;
  tileType = type;
  if (type == TileType::Turret) {
    ConstructObject::Build(kTurretMesh);
    grid.KeepBuiltTurret(*this);
  } else if (type == TileType::StairWall) {
    ConstructObject::Build(kStairAtWallMesh);
  } else {
    ConstructObject::Build(kStairMesh);
    // Wall stairs and turrets skip this step, so the tile above them stays as it is.
    ClearRoffUpTile();
  }
}

void StairObject::UpdateMesh(int n) {
  ConstructObject::UpdateMesh(n);
  TurnBody();
}

void StairObject::ClearRoffUpTile() {
  // The key's rotation is dropped for the lookup: a stair at (3, 4, 90) on level 0 opens tile (3,
  // 4) on level 1.
  if (TileObject* tile = grid.Tile(level + 1, CellOf(key))) tile->StairUnderTile(*this);
}

}  // namespace regolith
