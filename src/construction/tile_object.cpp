/*
 * Turns a floor position into part of a building, and keeps the walls around it and the roof below
 * it in step. A new floor joins the buildings it touches, merging them if there are several, and
 * gets wall positions on its open sides. Wall positions that neighbours had placed in its own cell
 * then go, since those sides are now inside. A stair exit takes the same path without a floor
 * model, and then restricts which of its walls may be doors.
 */
#include "construction/tile_object.h"

#include <algorithm>
#include <vector>

#include "construction/building.h"
#include "construction/construct_element.h"
#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/home_meshes.h"
#include "construction/model_parts.h"
#include "construction/stair_object.h"
#include "construction/wall_object.h"

namespace regolith {

TileObject::TileObject(HomeGrid& inGrid, const Vec2& cell, int inLevel)
    : ConstructObject(inGrid, Vec3(cell.x, cell.y, 0), inLevel) {
  prefs = TemplateSet(kTileSet);
  if (level > 0) UpdateRoofMesh(kRoofMesh);
}

// A wall is keyed by the cell next to the tile, so the same key also finds the neighbouring tile.
// Index i has rotation 90 * i: cell (2, 3) gives (1, 3, 0), (2, 4, 90), (3, 3, 180) and (2, 2,
// 270).
void TileObject::WallKeysOf(const Vec2& c, Vec3 (&out)[4]) {
  out[0] = Vec3(c.x - 1, c.y, 0);
  out[1] = Vec3(c.x, c.y + 1, 90);
  out[2] = Vec3(c.x + 1, c.y, 180);
  out[3] = Vec3(c.x, c.y - 1, 270);
}

bool TileObject::IsEmpty() const { return ConstructObject::IsEmpty() && !busy && !isLadderExit && !turret; }

void TileObject::Build(int /*meshNUm*/) {
  ConstructObject::Build(kFloorMesh);
  ConnectBuildAndWallsAround();
  // This removes only keys in the tile's own cell; the walls just created lie in the neighbouring
  // cells and stay.
  RemoveWalls();
  DestroyRoof();
  home->AddFLoorToSave(key);
}

void TileObject::Hide(bool revert) {
  ConstructObject::Hide(revert);
  if (roof) model_parts::SetEnabled(model_parts::RendererBelow(roof.get()), !revert);
}

void TileObject::UpdateRoofMesh(int n) {
  DestroyRoof();
  SceneObject* model = home->CreateModel(prefs, n, home->RoofPosition(key, level));
  if (!model) return;
  roof = model;
  if (auto* link = model->GetComponent<ConstructElement>()) link->construct = this;
}

void TileObject::DestroyRoof() {
  if (roof) Destroy(roof.get());
  // The reference is emptied at once, so a second call does nothing.
  roof.Reset();
}

void TileObject::ConnectBuildAndWallsAround() {
  Vec3 sides[4];
  WallKeysOf(CellOf(key), sides);
  std::vector<Building*> collected;
  std::vector<Vec3> wallKeys;
  for (const Vec3& side : sides) {
    const TileObject* neighbour = grid.Tile(level, CellOf(side));
    if (neighbour && neighbour->state >= piece_state::kBuilt) {
      Building* b = neighbour->building.get();
      // One building may touch several sides; listing it once keeps it from being merged into
      // itself below.
      if (b && std::find(collected.begin(), collected.end(), b) == collected.end()) collected.push_back(b);
    } else {
      wallKeys.push_back(side);
    }
  }

  if (!building) {
    if (collected.empty()) {
      home->CreateBuilding(*this);
    } else {
      Building* first = collected.front();
      first->Add(*this);
      // The first building found, in side order, survives. With A, B and C, C and then B are
      // merged into A, each before the grid removes it. With a single building the loop does not
      // run.
      for (size_t i = collected.size() - 1; i >= 1; --i) {
        first->Connect(*collected[i]);
        grid.RemoveBuilding(level, *collected[i]);
      }
    }
  }

  // Walls come after the joining because MakeWallPosition registers them with the tile's building,
  // which a new tile gets only above.
  for (const Vec3& wallKey : wallKeys) MakeWallPosition(wallKey);
}

void TileObject::MakeWallPosition(const Vec3& wallKey) {
  // A side gets its position once: a tile joined again (a built floor that becomes a stair exit)
  // keeps the walls it has.
  WallObject* wall = grid.AddWall(level, wallKey);
  if (wall && building) building->AddWall(*wall);
}

void TileObject::RemoveWalls() {
  const Vec2 cell = CellOf(key);
  for (int r = 0; r <= 270; r += 90) RemoveWallPosition(Vec3(cell.x, cell.y, static_cast<float>(r)));
}

void TileObject::RemoveWallPosition(const Vec3& wallKey) { grid.RemoveWall(level, wallKey); }

void TileObject::StairUnderTile(const StairObject& stair) {
  // Read before the state is overwritten below.
  const bool wasBuilt = state == piece_state::kBuilt;
  isLadderExit = true;
  state = piece_state::kStairExit;
  // The cell is a hole now: no floor and no marker in it.
  grid.RemoveMarker(*this);
  DestroyModel();
  // A floor built before is already joined and walled; a new exit is joined like a new floor.
  if (!wasBuilt) {
    ConnectBuildAndWallsAround();
    RemoveWalls();
  }
  DestroyRoof();
  // Half a turn from the stair's rotation, as an index into WallKeysOf: a stair with rotation 0
  // gives 180 / 90 = 2, the side at (x + 1, y, 180). The walls must exist by now, so this follows
  // the joining.
  const int num = RotateBy90(RotateBy90(RotationOf(stair.key), 1), 1) / 90;
  SetWallsAroundStairHole(num);
}

void TileObject::SetWallsAroundStairHole(int num) {
  Vec3 sides[4];
  WallKeysOf(CellOf(key), sides);
  for (int i = 0; i < 4; ++i) {
    WallObject* wall = grid.Wall(level, sides[i]);
    // A side shared with a built neighbour has no wall position to restrict.
    if (!wall) continue;
    if (i == num) {
      wall->SetCanBeDoorOnly();
    } else {
      wall->SetNeverCanBeDoor();
    }
  }
}

}  // namespace regolith
