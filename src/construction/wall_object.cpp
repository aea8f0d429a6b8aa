/*
 * Handles one wall position from coloured marker to built wall, window or door, including the
 * rules for where doors may go. Building takes the wall type from the home, marks cells as busy,
 * adds corners and then saves the key. Corners depend on walls already built, so each new wall
 * looks at its neighbours and updates their meshes as well as its own. Creating a position can
 * also withdraw the door permission of walls in the same cell.
 */
#include "construction/wall_object.h"

#include "construction/building.h"
#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/home_meshes.h"
#include "construction/model_parts.h"

namespace regolith {

WallObject::WallObject(HomeGrid& inGrid, const Vec3& inKey, int inLevel) : ConstructObject(inGrid, inKey, inLevel) {
  prefs = TemplateSet(kWallSet);
  CheckCanBeDoor();
}

void WallObject::Show(bool b) {
  ConstructObject::Show(b);
  if (!b || state > piece_state::kEmpty) return;
  const bool doorTool = home->buildType == BuildType::Wall && home->wallType == WallType::Door;
  if (doorTool) {
    // Calls this method once more, which returns at the test for b above.
    if (neverCanBeDoor) Show(false);
    return;
  }
  // Plain walls and windows may neither close a stair exit side nor take the last door position.
  if (KeptForADoor()) SetRed();
}

bool WallObject::KeptForADoor() const { return canBeDoorOnly || (building && building->lastDoor().get() == this); }

const char* WallObject::WhyBlocked() const {
  // Tested first because KeptForADoor is true for this case too and would give the more general
  // reason.
  if (canBeDoorOnly) return "Red: the stair's way out. Only a door fits there.";
  if (KeptForADoor()) return "Red: kept for the door. Build a door there.";
  return nullptr;
}

void WallObject::Build(int /*meshNUm*/) {
  wallType = home->wallType;
  // Must be set before BuildCornersIn, which skips the inner corners for doors.
  if (wallType == WallType::Door) isDoor = true;
  ConstructObject::Build(WallMeshFor(wallType, 0));

  const Vec2 cell = CellOf(key);
  grid.MarkBusy(level, cell);
  if (home->wallType == WallType::Door) {
    isDoor = true;
    const int r = RotationOf(key);
    // A door also takes the cells on both sides along the wall line. At (4, 2, 0) these are (4, 1)
    // and (4, 3); at (4, 2, 90) they are (5, 2) and (3, 2).
    if (r == 0 || r == 180) {
      grid.MarkBusy(level, Vec2(cell.x, cell.y - 1));
      grid.MarkBusy(level, Vec2(cell.x, cell.y + 1));
    } else {
      grid.MarkBusy(level, Vec2(cell.x + 1, cell.y));
      grid.MarkBusy(level, Vec2(cell.x - 1, cell.y));
    }
  }
  BuildCornersIn();
  home->AddWallToSave(key);
  if (goToNextFloor) {
    // Cleared before the call so the request is used once; moving up comes last, when corners and
    // the saved key are done.
    goToNextFloor = false;
    home->LevelUp();
  }
}

void WallObject::UpdateMesh(int n) {
  ConstructObject::UpdateMesh(n);
  TurnBody();
  // Markers are left out: the building's paint goes on built walls only.
  if (building && state >= piece_state::kBuilt) building->PaintWall(*this);
}

void WallObject::Hide(bool revert) {
  if (!obj) return;
  SceneObject* full = model_parts::Child(model_parts::Body(obj.get()), 0);
  model_parts::SetEnabled(model_parts::RendererBelow(full), !revert);
  // A door's two leaves have renderers of their own deeper in the model, so they are switched one
  // by one.
  if (!isDoor) return;
  SceneObject* leaves = model_parts::Child(full, 0);
  model_parts::SetEnabled(model_parts::OwnRenderer(model_parts::Child(leaves, 0)), !revert);
  model_parts::SetEnabled(model_parts::OwnRenderer(model_parts::Child(leaves, 1)), !revert);
}

void WallObject::HideHalf(bool revert) {
  // Only the near walls (seen from the camera's side) are cut; doors stay whole.
  const int r = RotationOf(key);
  if ((r != 180 && r != 270) || isDoor) return;
  ConstructObject::HideHalf(revert);
}

// The stair exit flags decide first, canBeDoorOnly before neverCanBeDoor. Otherwise a wall
// position in the same cell, a quarter turn to either side, rules out a door.
void WallObject::CheckCanBeDoor() {
  if (canBeDoorOnly) {
    canBeDoor = true;
    return;
  }
  if (neverCanBeDoor) {
    canBeDoor = false;
    return;
  }
  // A door on an upper level must open onto a floor position.
  if (level > 0 && !grid.Tile(level, CellOf(key))) {
    canBeDoor = false;
    return;
  }
  const int r = RotationOf(key);
  if (CheckNear(Vec3(key.x, key.y, static_cast<float>(RotateBy90(r, 1))))) {
    canBeDoor = false;
    return;
  }
  canBeDoor = !CheckNear(Vec3(key.x, key.y, static_cast<float>(RotateBy90(r, -1))));
}

// More than a test: a neighbour that exists loses its own canBeDoor, built or not. This matters
// because the neighbour may have been created earlier, when nothing stood beside it.
bool WallObject::CheckNear(const Vec3& testKey) {
  WallObject* wall = grid.Wall(level, testKey);
  if (!wall) return false;
  wall->canBeDoor = false;
  return true;
}

bool WallObject::CheckCompleted(const Vec3& testKey) const { return BuiltWallAt(testKey) != nullptr; }

WallObject* WallObject::BuiltWallAt(const Vec3& testKey) const {
  WallObject* wall = grid.Wall(level, testKey);
  return wall && wall->state > piece_state::kEmpty ? wall : nullptr;
}

// wallScaler adds 1 for a built wall a quarter turn ahead in the same cell and 2 for one a quarter
// turn behind, so it ends between 0 and 3 and picks the mesh. Each pair is counted when its second
// wall is built. A new wall at 90 between built walls at 180 and 0 adds 2 to the first, 1 to the
// second and 3 to itself.
void WallObject::BuildCornersIn() {
  BuildCornersOut();
  if (isDoor) return;  // a door makes no inner corners of its own and keeps its mesh

  const int r = RotationOf(key);
  const Vec3 n(key.x, key.y, static_cast<float>(RotateBy90(r, 1)));
  const Vec3 m(key.x, key.y, static_cast<float>(RotateBy90(r, -1)));
  const int scalerBefore = wallScaler;

  WallObject* wallN = BuiltWallAt(n);
  if (wallN) {
    grid.AddCorner(level, n, n, false);
    // Seen from the wall ahead, this wall is the one behind, hence 2 here and 1 for the other
    // neighbour.
    wallN->wallScaler += 2;
    wallN->UpdateMesh(WallMeshFor(wallN->wallType, wallN->wallScaler));
  }
  if (WallObject* wallM = BuiltWallAt(m)) {
    grid.AddCorner(level, m, key, false);
    wallM->wallScaler += 1;
    wallM->UpdateMesh(WallMeshFor(wallM->wallType, wallM->wallScaler));
    wallScaler += 2;
    if (wallN) wallScaler += 1;
  } else if (wallN) {
    wallScaler += 1;
  }
  // Without a built neighbour the mesh set by Build is already right.
  if (wallScaler != scalerBefore) UpdateMesh(WallMeshFor(wallType, wallScaler));
}

// Looks for the two adjoining sides of the same tile, a and b, and closes the gap in the diagonal
// cell between them. For tile (2, 3), wall (1, 3, 0) finds a at (2, 4, 90) and puts the corner at
// (1, 4, 90). Built the other way round, wall (2, 4, 90) finds (1, 3, 0) as b and arrives at the
// same corner key, so the building order does not matter.
void WallObject::BuildCornersOut() {
  const float x = key.x;
  const float y = key.y;
  Vec3 a, cornerA, b, cornerB;
  switch (RotationOf(key)) {
    case 0:
      a = {x + 1, y + 1, 90}, cornerA = {x, y + 1, 90};
      b = {x + 1, y - 1, 270}, cornerB = {x, y - 1, 0};
      break;
    case 90:
      a = {x + 1, y - 1, 180}, cornerA = {x + 1, y, 180};
      b = {x - 1, y - 1, 0}, cornerB = {x - 1, y, 90};
      break;
    case 180:
      a = {x - 1, y + 1, 90}, cornerA = {x, y + 1, 180};
      b = {x - 1, y - 1, 270}, cornerB = {x, y - 1, 270};
      break;
    case 270:
      a = {x + 1, y + 1, 180}, cornerA = {x + 1, y, 270};
      b = {x - 1, y + 1, 0}, cornerB = {x - 1, y, 0};
      break;
    default: return;
  }
  // Only built walls count; an empty position beside this one gets its corner when it is built
  // itself.
  if (CheckCompleted(a)) grid.AddCorner(level, cornerA, cornerA, true);
  if (CheckCompleted(b)) grid.AddCorner(level, cornerB, cornerB, true);
}

}  // namespace regolith
