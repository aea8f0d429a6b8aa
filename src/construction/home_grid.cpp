/*
 * Keeps the home's pieces in tables per level and carries out the changes that touch more than one
 * of them. Adding makes a piece, hands its ownership to a table or list and returns a plain
 * pointer; removing also clears the markers or building that refer to the piece and destroys its
 * model. A turret starts in the temporary list and moves to the turret table once built.
 * Destroying a piece object does not by itself remove its model, so the removal paths call
 * DestroyModel first.
 */
#include "construction/home_grid.h"

#include <algorithm>

#include "construction/home_constructor.h"

namespace regolith {

HomeGrid::~HomeGrid() {
  // The pieces go with the controller; their models go with the scene.
  markers_.clear();
}

TileObject* HomeGrid::Tile(int level, const Vec2& cell) const {
  return Valid(level) ? fl_[At(level)].Get(cell) : nullptr;
}

WallObject* HomeGrid::Wall(int level, const Vec3& key) const {
  return Valid(level) ? wl_[At(level)].Get(key) : nullptr;
}

StairObject* HomeGrid::Stair(int level, const Vec3& key) const {
  return Valid(level) ? st_[At(level)].Get(key) : nullptr;
}

StairObject* HomeGrid::Turret(int level, const Vec2& cell) const {
  return Valid(level) ? tu_[At(level)].Get(cell) : nullptr;
}

// Asking again for the same cell returns the tile already there, so callers can add overlapping
// plots without replacing built floors. AddWall and AddStair return null for a duplicate instead.
TileObject* HomeGrid::AddTile(int level, const Vec2& cell) {
  if (!Valid(level)) return nullptr;
  auto& table = fl_[At(level)].map_;
  if (const auto* existing = table.Find(cell)) return existing->get();
  table.Set(cell, std::make_unique<TileObject>(*this, cell, level));
  return table.Find(cell)->get();
}

WallObject* HomeGrid::AddWall(int level, const Vec3& key) {
  if (!Valid(level) || wl_[At(level)].Contains(key)) return nullptr;
  // The constructor looks at the neighbouring positions before this one is listed.
  auto wall = std::make_unique<WallObject>(*this, key, level);
  // The plain pointer is taken before the move empties `wall`; the object itself keeps its address
  // in the table.
  WallObject* made = wall.get();
  wl_[At(level)].map_.Set(key, std::move(wall));
  return made;
}

void HomeGrid::RemoveWall(int level, const Vec3& key) {
  if (!Valid(level)) return;
  std::unique_ptr<WallObject> wall;
  // Take moves ownership into the local pointer, so the wall has left the table but is still alive
  // while its building and marker let go of it. It is destroyed on return, and pointers to it end
  // there.
  if (!wl_[At(level)].map_.Take(key, wall)) return;
  if (Building* b = wall->building.get()) b->RemoveWall(*wall);
  RemoveMarker(*wall);
  wall->DestroyModel();
}

StairObject* HomeGrid::AddStair(int level, const Vec3& key, bool atWall) {
  if (!Valid(level) || st_[At(level)].Contains(key)) return nullptr;
  auto stair = std::make_unique<StairObject>(*this, key, level);
  stair->isAtWall = atWall;
  StairObject* made = stair.get();
  st_[At(level)].map_.Set(key, std::move(stair));
  return made;
}

// tableKey only decides where the corner is listed; cornerKey is the one the corner itself is made
// with.
void HomeGrid::AddCorner(int level, const Vec3& tableKey, const Vec3& cornerKey, bool outer) {
  if (!Valid(level)) return;
  auto corner = std::make_unique<CornerObject>(*this, cornerKey, outer, level);
  auto& table = cr_[At(level)].map_;
  if (std::unique_ptr<CornerObject>* existing = table.Find(tableKey)) {
    // Two corners on one table key are two real corners (on two corners of the same cell): the
    // earlier one stays in the scene, beside the table.
    displaced_[At(level)].push_back(std::move(*existing));
    *existing = std::move(corner);
    return;
  }
  table.Set(tableKey, std::move(corner));
}

void HomeGrid::MarkBusy(int level, const Vec2& cell) {
  if (TileObject* tile = Tile(level, cell)) tile->busy = true;
}

// listLevel picks only the list that owns the building. The returned pointer survives growth of
// that list, because the list stores owning pointers rather than the buildings themselves.
Building* HomeGrid::CreateBuilding(TileObject& founder, int listLevel, const Color& color) {
  if (!Valid(listLevel)) return nullptr;
  auto& list = buildings_[At(listLevel)];
  list.push_back(std::make_unique<Building>(*this, founder, color));
  return list.back().get();
}

void HomeGrid::RemoveBuilding(int level, const Building& b) {
  if (!Valid(level)) return;
  auto& list = buildings_[At(level)];
  // Buildings are matched by address. Erasing destroys the building, so `b` must not be used after
  // this call.
  auto it = std::find_if(list.begin(), list.end(), [&b](const auto& owned) { return owned.get() == &b; });
  if (it != list.end()) list.erase(it);
}

void HomeGrid::AddMarker(ConstructObject& piece) { markers_.push_back(&piece); }

// A piece may be listed more than once, and one call drops one listing. Refs whose target is gone
// match no piece.
void HomeGrid::RemoveMarker(const ConstructObject& piece) {
  auto it = std::find_if(markers_.begin(), markers_.end(),
                         [&piece](const Ref<ConstructObject>& listed) { return listed.get() == &piece; });
  if (it != markers_.end()) markers_.erase(it);
}

bool HomeGrid::HasMarker(const ConstructObject& piece) const {
  return std::any_of(markers_.begin(), markers_.end(),
                     [&piece](const Ref<ConstructObject>& listed) { return listed.get() == &piece; });
}

// Leaves the marker list empty, so the caller can walk the taken list while the grid's own list
// changes.
HomeGrid::MarkerList HomeGrid::TakeMarkers() {
  MarkerList taken = std::move(markers_);
  markers_.clear();
  return taken;
}

StairObject* HomeGrid::AddTemporaryTurret(int level, const Vec2& cell) {
  if (!Valid(level)) return nullptr;
  // The cell is stored in x and y of the key, and KeepBuiltTurret reads it back with CellOf.
  // Duplicates are not checked: a second call for the same cell adds a second position.
  temporary_.push_back(std::make_unique<StairObject>(*this, Vec3(cell.x, cell.y, 0), level));
  return temporary_.back().get();
}

void HomeGrid::DestroyTemporaryTurrets() {
  // The list is emptied first, so the loop runs over a local copy of the ownership; the turrets
  // are destroyed when it goes out of scope.
  TemporaryList going = std::move(temporary_);
  temporary_.clear();
  for (const auto& turret : going) {
    RemoveMarker(*turret);
    RemoveMarker(*turret);  // listed twice: once by its own Show, once by the turret tool
    turret->DestroyModel();
  }
}

bool HomeGrid::KeepBuiltTurret(StairObject& turret) {
  auto it = std::find_if(temporary_.begin(), temporary_.end(), [&turret](const auto& t) { return t.get() == &turret; });
  if (it == temporary_.end() || !Valid(turret.level)) return false;
  // Ownership must leave the list before the erase, which would otherwise destroy the turret. The
  // address does not change, so `turret` stays valid for the steps below.
  std::unique_ptr<StairObject> kept = std::move(*it);
  temporary_.erase(it);
  while (HasMarker(turret)) RemoveMarker(turret);
  const Vec2 cell = CellOf(turret.key);
  if (TileObject* tile = Tile(turret.level, cell)) tile->turret = &turret;
  tu_[At(turret.level)].map_.Set(cell, std::move(kept));
  return true;
}

// Temporary turrets are in no table, so the loop over levels would miss them. Within a level,
// models go while the pieces that know them still exist, and only then are the tables emptied. The
// grid stays usable: ResetBuilding lays a new start plot right after.
void HomeGrid::Clear() {
  DestroyTemporaryTurrets();
  markers_.clear();
  for (int i = 0; i < kLevelCount; ++i) {
    const size_t level = At(i);
    buildings_[level].clear();
    for (const auto& [cell, tile] : fl_[level]) {
      tile->DestroyModel();
      tile->DestroyRoof();
    }
    for (const auto& [key, wall] : wl_[level]) wall->DestroyModel();
    for (const auto& [key, stair] : st_[level]) stair->DestroyModel();
    for (const auto& [cell, turret] : tu_[level]) turret->DestroyModel();
    for (const auto& [key, corner] : cr_[level]) corner->DestroyModel();
    for (const auto& corner : displaced_[level]) corner->DestroyModel();
    fl_[level].map_.clear();
    wl_[level].map_.clear();
    st_[level].map_.clear();
    tu_[level].map_.clear();
    cr_[level].map_.clear();
    displaced_[level].clear();
  }
}

}  // namespace regolith
