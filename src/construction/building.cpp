/*
 * Follows one room from its first tile until its walls close. Adding a piece lists it here and
 * points the piece back at the room. The common build then calls CheckDoors, which recounts the
 * wall positions, reserves the last possible door place and hands over to Isolate once none is
 * open. Isolate acts a single time: it paints the walls and asks the grid for floors above and
 * stairs inside. The lists hold Refs that can go absent, so loops test an entry before using it.
 */
#include "construction/building.h"

#include <algorithm>

#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/model_parts.h"
#include "construction/stair_object.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"

namespace regolith {

Building::Building(HomeGrid& grid, TileObject& t, const Color& color)
    : home(&grid.home()), level(t.level), grid_(grid), color_(color) {
  Add(t);
}

void Building::Add(TileObject& t) {
  tiles_.push_back(&t);
  t.SetBuilding(this);
}

void Building::AddWall(WallObject& t) {
  walls_.push_back(&t);
  t.SetBuilding(this);
}

void Building::AddStair(StairObject& t) {
  stairs_.push_back(&t);
  t.SetBuilding(this);
}

// Matches by address, not key. The door reservation goes too, so it cannot outlive the listed
// position.
void Building::RemoveWall(const WallObject& t) {
  auto it = std::find_if(walls_.begin(), walls_.end(), [&t](const Ref<WallObject>& w) { return w.get() == &t; });
  if (it != walls_.end()) walls_.erase(it);
  if (lastDoor_.get() == &t) lastDoor_.Reset();
}

// Each piece is re-pointed at this building, while b's own lists stay as they were. b must be
// another building, since adding to a list while walking it would invalidate the loop. A door
// among the walls taken over is noticed by the next CheckDoors.
void Building::Connect(const Building& b) {
  for (const auto& t : b.tiles_)
    if (t) Add(*t);
  for (const auto& w : b.walls_)
    if (w) AddWall(*w);
  for (const auto& s : b.stairs_)
    if (s) AddStair(*s);
}

bool Building::CheckDoors() {
  if (walls_.size() < 3) return false;

  int open = 0;
  int candidates = 0;
  WallObject* candidate = nullptr;
  for (const Ref<WallObject>& ref : walls_) {
    WallObject* wall = ref.get();
    if (!wall) continue;
    wall->CheckCanBeDoor();
    // Red markers (-1) count as open just like empty positions (0), so a reserved door place keeps
    // the room unfinished.
    if (wall->state > piece_state::kEmpty) {
      if (wall->isDoor) hasDoor_ = true;
    } else {
      ++open;
      if (wall->canBeDoor) {
        ++candidates;
        candidate = wall;
      }
    }
  }

  // Example: one tile with four wall positions, three built as plain walls and the fourth able to
  // be a door, gives open 1 and candidates 1, so the fourth is reserved. Had one of the three been
  // a door, hasDoor_ would be set by now and any earlier reservation released.
  if (!hasDoor_ && candidates == 1) {
    lastDoor_ = candidate;
    if (home->wallType == WallType::Wall) candidate->SetRed();
  } else if (lastDoor_) {
    ReleaseLastDoor();
  }

  if (open == 0) {
    Isolate();
    return true;
  }
  return false;
}

void Building::ReleaseLastDoor() {
  WallObject* released = lastDoor_.get();
  // Forget it first: showing it again must not find it still kept for the door.
  lastDoor_.Reset();
  // A position built in the meantime, for instance with the door itself, has no marker to bring
  // back.
  if (!released || released->state > piece_state::kEmpty) return;
  // Shown again as available only where it shows a marker now (a position the current tool does
  // not offer stays without one).
  if (grid_.HasMarker(*released)) released->Show(true);
}

void Building::Isolate() {
  if (isolated_) return;
  // Must be set before the painting below, because PaintWall does nothing for an unfinished
  // building.
  isolated_ = true;
  for (const auto& w : walls_)
    if (w && w->state >= piece_state::kBuilt) PaintWall(*w);
  MakeNextLevelFloors();
  // A stair on the top storey would lead nowhere.
  if (!IsHomeLevel(level + 1)) return;
  MakeStairsInside();
  MakeStairsAlongWalls();
}

void Building::MakeNextLevelFloors() {
  const int above = level + 1;
  if (!IsHomeLevel(above)) return;  // nothing is built above the top level
  for (const auto& t : tiles_) {
    // Stair exits (2) pass as well as built floor (1); the stair search below accepts only state
    // 1.
    if (!t || t->state < piece_state::kBuilt) continue;
    grid_.AddTile(above, CellOf(t->key));
  }
}

bool Building::HasBuiltTileAt(float x, float y) const {
  const int index = ContainsKey(tiles_, Vec3(x, y, 0));
  return index >= 0 && tiles_[static_cast<size_t>(index)]->state == piece_state::kBuilt;
}

void Building::MakeStairsInside() {
  // A stair runs from a built cell before it to a built cell after it.
  struct Direction {
    int r;
    float ax, ay, bx, by;
  };
  static constexpr Direction kDirections[] = {
      {0, 1, 0, -1, 0}, {90, 0, -1, 0, 1}, {180, -1, 0, 1, 0}, {270, 0, 1, 0, -1}};
  // Walks a copy, so the loop stays valid even if a call made inside it changes the list.
  const Tiles tiles = tiles_;
  for (const auto& t : tiles) {
    if (!t || t->state != piece_state::kBuilt) continue;
    const float x = t->key.x;
    const float y = t->key.y;
    for (const Direction& d : kDirections) {
      // Example: with built tiles at (1,0), (2,0) and (3,0) only, just (2,0) has both neighbours,
      // and it is tried at 0 and at 180 degrees, the same pair walked in opposite directions.
      if (!HasBuiltTileAt(x + d.ax, y + d.ay) || !HasBuiltTileAt(x + d.bx, y + d.by)) continue;
      if (StairObject* stair = grid_.AddStair(level, Vec3(x, y, static_cast<float>(d.r)), false)) AddStair(*stair);
    }
  }
}

void Building::MakeStairsAlongWalls() {
  const Walls walls = walls_;
  for (const auto& wall : walls) {
    if (!wall || wall->state != piece_state::kBuilt || wall->isDoor) continue;
    if (StairObject* stair = grid_.AddStair(level, wall->key, true)) AddStair(*stair);
  }
}

void Building::PaintWall(const WallObject& wall) const {
  if (!isolated_ || !wall.obj) return;
  SceneObject* body = model_parts::Body(wall.obj.get());
  for (int variant = 0; variant < 2; ++variant) {
    MeshRenderer* renderer = model_parts::RendererBelow(model_parts::Child(body, variant));
    if (!renderer || !renderer->sharedMaterial()) continue;
    if (!paint_) {
      // Cloned so the tint does not reach other users of the original material. The first renderer
      // found supplies the clone, and both model variants of the room's walls then share it. A
      // pure red room (1,0,0) gives (1,0.5,0.5).
      paint_ = renderer->sharedMaterial()->Clone();
      paint_->color = Color::Lerp(Color::white(), color_, 0.5f);
    }
    renderer->SetSharedMaterial(paint_);
  }
}

}  // namespace regolith
