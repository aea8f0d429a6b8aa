#include "construction/building.h"

#include <algorithm>
#include <cmath>

#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/model_parts.h"
#include "construction/stair_object.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/random.h"

namespace regolith {

namespace {

// Hue, saturation and value each drawn uniformly from 0..1; opaque.
Color RandomHsvColor() {
  const float h = Random::Range(0.0f, 1.0f);
  const float s = Random::Range(0.0f, 1.0f);
  const float v = Random::Range(0.0f, 1.0f);
  const float sector = std::fmod(h * 6.0f, 6.0f);
  const int i = static_cast<int>(std::floor(sector));
  const float f = sector - static_cast<float>(i);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace

Building::Building(const std::shared_ptr<TileObject>& t) : home(HomeConstructor::instance), level(t->level) {
  color_ = RandomHsvColor();
  Add(t);
}

void Building::Add(const std::shared_ptr<ConstructObject>& t) {
  tiles_.push_back(t);
  t->SetBuilding(this);
}

void Building::AddWall(const std::shared_ptr<WallObject>& t) {
  walls_.push_back(t);
  t->SetBuilding(this);
  home->wl[level].Set(t->key, t);
}

void Building::AddStair(const std::shared_ptr<StairObject>& t) {
  stairs_.push_back(t);
  t->SetBuilding(this);
  home->st[level].Set(t->key, t);
}

void Building::RemoveWall(const WallObject& t) {
  auto it = std::find_if(walls_.begin(), walls_.end(), [&t](const auto& w) { return w.get() == &t; });
  if (it != walls_.end()) walls_.erase(it);
  home->wl[level].Erase(t.key);
}

void Building::Connect(const Building& b) {
  for (const auto& t : b.tiles_) Add(t);
  for (const auto& w : b.walls_) AddWall(std::static_pointer_cast<WallObject>(w));
  for (const auto& s : b.stairs_) AddStair(std::static_pointer_cast<StairObject>(s));
}

int Building::ContainsKey(const Pieces& list, const Vec3& key) {
  for (size_t i = 0; i < list.size(); ++i)
    if (ExactEqual(list[i]->key, key)) return static_cast<int>(i);
  return -1;
}

bool Building::CheckDoors() {
  if (walls_.size() < 3) return false;

  int open = 0;
  int candidates = 0;
  WallObject* candidate = nullptr;
  for (size_t i = 0; i < walls_.size(); ++i) {
    auto* wall = static_cast<WallObject*>(walls_[i].get());
    wall->CheckCanBeDoor();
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

  if (!hasDoor_ && candidates == 1) {
    lastDoor_ = candidate;
    if (home->wallType == WallType::Wall) candidate->SetRed();
  } else if (lastDoor_) {
    lastDoor_->Show(true);
    lastDoor_.Reset();
  }

  if (open == 0) {
    Isolate();
    return true;
  }
  return false;
}

void Building::Isolate() {
  if (isolated_) return;
  isolated_ = true;
  for (const auto& w : walls_)
    if (w->state >= piece_state::kBuilt) PaintWall(static_cast<const WallObject&>(*w));
  MakeNextLevelFloors();
  MakeStairsInside();
  MakeStairsAlongWalls();
}

void Building::MakeNextLevelFloors() {
  const int above = level + 1;
  if (!IsHomeLevel(above)) return;  // nothing is built above the top level
  for (const auto& t : tiles_) {
    if (t->state < piece_state::kBuilt) continue;
    const Vec2 cell = CellOf(t->key);
    if (home->fl[above].Contains(cell)) continue;
    home->fl[above].Set(cell, std::make_shared<TileObject>(cell, above));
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
  const Pieces tiles = tiles_;
  for (const auto& t : tiles) {
    if (t->state != piece_state::kBuilt) continue;
    const float x = t->key.x;
    const float y = t->key.y;
    for (const Direction& d : kDirections) {
      if (!HasBuiltTileAt(x + d.ax, y + d.ay) || !HasBuiltTileAt(x + d.bx, y + d.by)) continue;
      AddStair(std::make_shared<StairObject>(Vec3(x, y, static_cast<float>(d.r)), level));
    }
  }
}

void Building::MakeStairsAlongWalls() {
  const Pieces walls = walls_;
  for (const auto& w : walls) {
    const auto wall = std::static_pointer_cast<WallObject>(w);
    if (wall->state != piece_state::kBuilt || wall->isDoor) continue;
    auto stair = std::make_shared<StairObject>(wall->key, level);
    stair->isAtWall = true;
    home->st[level].Set(stair->key, stair);
    AddStair(stair);
  }
}

}  // namespace regolith

namespace regolith {

void Building::PaintWall(const WallObject& wall) const {
  if (!isolated_ || !wall.obj) return;
  SceneObject* body = model_parts::Body(wall.obj.get());
  for (int variant = 0; variant < 2; ++variant) {
    MeshRenderer* renderer = model_parts::RendererBelow(model_parts::Child(body, variant));
    if (!renderer || !renderer->sharedMaterial()) continue;
    if (!paint_) {
      paint_ = renderer->sharedMaterial()->Clone();
      paint_->color = Color::Lerp(Color::white(), color_, 0.5f);
    }
    renderer->SetSharedMaterial(paint_);
  }
}

}  // namespace regolith
