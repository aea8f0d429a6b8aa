#pragma once
// TileObject: a floor position of one level. Building it lays the floor, joins it to the
// buildings it touches and puts wall positions around it. A tile above level 0 also owns the
// roof model that closes the storey below; the floor built on it, or a stair exit, removes it.
#include "construction/construct_object.h"
#include "core/math/vec2.h"

namespace regolith {

class StairObject;

class TileObject : public ConstructObject {
 public:
  // A tile above level 0 creates its roof model (mesh 4) at once.
  TileObject(HomeGrid& grid, const Vec2& cell, int inLevel);

  Ref<SceneObject> roof;
  bool isLadderExit = false;
  bool busy = false;
  // The built turret standing on this cell: it takes the cell for floors and turrets.
  Ref<StairObject> turret;

  bool IsEmpty() const override;
  const char* PieceName() const override { return "Floor"; }
  void Build(int meshNUm) override;
  void Hide(bool revert) override;

  void UpdateRoofMesh(int n);
  // Joins the buildings around this just-built tile and creates its outer wall positions.
  void ConnectBuildAndWallsAround();
  void MakeWallPosition(const Vec3& wallKey);
  void RemoveWallPosition(const Vec3& wallKey);
  // Removes the wall positions that neighbouring buildings had placed on this cell.
  void RemoveWalls();
  // Turns this tile into the top exit of `stair`, built in the same cell one level down.
  void StairUnderTile(const StairObject& stair);
  void SetWallsAroundStairHole(int num);

  // The tile's four wall keys, in the fixed order (x-1, y, 0), (x, y+1, 90), (x+1, y, 180),
  // (x, y-1, 270).
  static void WallKeysOf(const Vec2& cell, Vec3 (&out)[4]);

  void DestroyRoof();
};

}  // namespace regolith
