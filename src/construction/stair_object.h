#pragma once
// StairObject: a stair position of a finished building (inside it, running in direction r, or
// against one of its walls, keyed by the wall key), or a temporary turret position on an empty
// floor cell. Building a stair in a cell opens the cell above it as the stair's exit.
#include "construction/construct_object.h"
#include "construction/construction_types.h"

namespace regolith {

class StairObject : public ConstructObject {
 public:
  StairObject(HomeGrid& grid, const Vec3& inKey, int inLevel);

  TileType tileType = TileType::Floor;  // the kind it was last shown or built as
  bool isAtWall = false;                // stands against a wall; the key is that wall's key

  const char* PieceName() const override { return tileType == TileType::Turret ? "Turret" : "Stair"; }
  void Show(bool b) override;
  void Build(int meshNUm) override;
  void UpdateMesh(int n) override;

  // Makes the floor position above this stair (if there is one) the stair's exit.
  void ClearRoffUpTile();
};

}  // namespace regolith
