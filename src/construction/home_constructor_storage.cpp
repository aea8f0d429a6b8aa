// The stored home layout and the resets of the home.
#include <algorithm>
#include <vector>

#include "construction/home_constructor.h"
#include "construction/save_home.h"

namespace regolith {

namespace {

// Appends key when the list does not hold it yet; true when it did append.
bool AppendNewKey(std::vector<Vec3>& list, const Vec3& key) {
  const bool known = std::any_of(list.begin(), list.end(), [&key](const Vec3& k) { return ExactEqual(k, key); });
  if (known) return false;
  list.push_back(key);
  return true;
}

}  // namespace

void HomeConstructor::AddFLoorToSave(const Vec3& vFloor) {
  if (AppendNewKey(SaveHome::Instance().v, vFloor)) SaveHome::Save();
}

void HomeConstructor::AddWallToSave(const Vec3& vWall) {
  if (AppendNewKey(SaveHome::Instance().w, vWall)) SaveHome::Save();
}

void HomeConstructor::LoadBuilding() {
  SaveHome::Load();
  // Copies: the builds below go through the saving calls, which must not move these lists.
  const std::vector<Vec3> floors = SaveHome::Instance().v;
  for (const Vec3& k : floors) {
    if (auto tile = fl[0].Get(CellOf(k))) tile->Build(3);
  }
  const std::vector<Vec3> walls = SaveHome::Instance().w;
  for (const Vec3& k : walls) {
    if (auto wall = wl[0].Get(k)) wall->Build(3);
  }
}

void HomeConstructor::ResetBuilding() {
  RemoveAllPoints();
  for (auto& list : buildings) list.clear();
  DestroyAllPieces();
  // The whole-house view has no level of its own: the start plot goes back on the ground.
  CreateStartPlot(IsHomeLevel(currentLevel) ? currentLevel : 0);
}

void HomeConstructor::DestroyAllPieces() {
  for (int i = 0; i < kLevelCount; ++i) {
    const auto level = static_cast<size_t>(i);
    for (const auto& [cell, tile] : fl[level]) {
      tile->DestroyModel();
      tile->DestroyRoof();
    }
    for (const auto& [key, wall] : wl[level]) wall->DestroyModel();
    for (const auto& [key, stair] : st[level]) stair->DestroyModel();
    for (const auto& [key, corner] : cr[level]) corner->DestroyModel();
    fl[level].clear();
    wl[level].clear();
    st[level].clear();
    cr[level].clear();
  }
  for (const auto& turret : builtTurrets) turret->DestroyModel();
  builtTurrets.clear();
}

void HomeConstructor::ResetScene() {
  if (Scene* active = Scene::active()) active->RequestReload();
}

}  // namespace regolith
