// The stored home layout: recording builds, rebuilding the home from the record at start-up, and
// the resets of the home.
#include <string>
#include <vector>

#include "construction/home_constructor.h"
#include "construction/home_meshes.h"
#include "core/log/log.h"

namespace regolith {

void HomeConstructor::AddFLoorToSave(const Vec3& vFloor) {
  if (layout_.AddFloor(vFloor) && !restoring_) layout_.MarkChanged();
}

void HomeConstructor::AddWallToSave(const Vec3& vWall) {
  if (layout_.AddWall(vWall) && !restoring_) layout_.MarkChanged();
}

void HomeConstructor::RestoreSavedHome() {
  LoadBuilding();
  // The home comes back whole and at rest: no markers, every level shown.
  RemoveAllPoints();
  currentLevel = kWholeHouse;
  ChangeLevel();
}

void HomeConstructor::LoadBuilding() {
  const size_t repeats = layout_.Load();
  // Copies: the replayed builds go through the recording calls, which must not move these lists.
  const SaveHome record = layout_.record();

  // Replaying drives the tool fields as taps would; they are put back afterwards.
  const BuildType savedBuildType = buildType;
  const WallType savedWallType = wallType;
  const TileType savedTileType = tileType;
  const int savedRotation = currentRotation;
  const int savedLevel = currentLevel;
  restoring_ = true;
  restoredColor_ = 0;
  size_t skipped = 0;
  if (!record.builds.empty()) {
    for (const HomeBuild& build : record.builds) skipped += ReplayBuild(build) ? 0 : 1;
  } else {
    recordRestoredBuilds_ = true;
    ReplayLegacyLayout(record.v, record.w);
    recordRestoredBuilds_ = false;
  }
  restoring_ = false;
  buildType = savedBuildType;
  wallType = savedWallType;
  tileType = savedTileType;
  currentRotation = savedRotation;
  currentLevel = savedLevel;

  if (repeats + skipped > 0) {
    Log::Warning("HomeConstructor: the stored home has " + std::to_string(repeats) + " repeated and " +
                 std::to_string(skipped) + " unknown entries; they were left out");
  }
}

bool HomeConstructor::ReplayBuild(const HomeBuild& build) {
  const int level = build.level;
  if (!IsHomeLevel(level)) return false;
  currentLevel = level;
  currentRotation = build.rotation;
  if (build.piece == "Floor") {
    TileObject* tile = grid_.Tile(level, CellOf(build.key));
    if (!tile || !tile->IsEmpty() || build.key.z != 0) return false;
    buildType = BuildType::Floor;
    tileType = TileType::Floor;
    tile->Build(kTapBuild);
    return true;
  }
  if (build.piece == "Wall") {
    WallObject* wall = grid_.Wall(level, build.key);
    const std::optional<WallType> kind = WallTypeFromString(build.kind);
    if (!wall || !kind || wall->state > piece_state::kEmpty) return false;
    buildType = BuildType::Wall;
    wallType = *kind;
    wall->Build(kTapBuild);
    return true;
  }
  if (build.piece == "Stair") {
    StairObject* stair = grid_.Stair(level, build.key);
    if (!stair || stair->state > piece_state::kEmpty) return false;
    buildType = BuildType::OnFloor;
    tileType = TileType::Stair;
    stair->Build(kTapBuild);
    return true;
  }
  if (build.piece == "Turret") {
    TileObject* tile = grid_.Tile(level, CellOf(build.key));
    if (!tile || !tile->IsEmpty()) return false;
    buildType = BuildType::OnFloor;
    tileType = TileType::Turret;
    grid_.AddTemporaryTurret(level, CellOf(build.key))->Build(kTapBuild);
    return true;
  }
  if (build.piece == "Digger") {
    if (diggerIsReady) return false;
    PlaceDigger();
    return true;
  }
  return false;
}

void HomeConstructor::ReplayLegacyLayout(const std::vector<Vec3>& floors, const std::vector<Vec3>& walls) {
  // Keys only: floors, then walls, all on the ground level, walls as the current wall kind.
  currentLevel = 0;
  buildType = BuildType::Floor;
  for (const Vec3& k : floors) {
    TileObject* tile = grid_.Tile(0, CellOf(k));
    if (tile && tile->state == piece_state::kEmpty) tile->Build(kTapBuild);
  }
  for (const Vec3& k : walls) {
    currentLevel = 0;
    WallObject* wall = grid_.Wall(0, k);
    if (wall && wall->state <= piece_state::kEmpty) wall->Build(kTapBuild);
  }
}

void HomeConstructor::ResetBuilding() {
  RemoveAllPoints();
  grid_.Clear();
  // The whole-house view has no level of its own: the start plot goes back on the ground.
  CreateStartPlot(IsHomeLevel(currentLevel) ? currentLevel : 0);
  ChangeLevel();
}

void HomeConstructor::ResetScene() {
  if (Scene* active = Scene::active()) active->RequestReload();
}

}  // namespace regolith
