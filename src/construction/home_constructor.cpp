#include "construction/home_constructor.h"

#include <algorithm>
#include <string>

#include "construction/home_metrics.h"
#include "core/log/log.h"

namespace regolith {

namespace {
using home_metrics::kCellSize;
using home_metrics::kStartPlotSize;
using home_metrics::kStoreyHeight;
}  // namespace

void HomeConstructor::Awake() { instance = this; }

void HomeConstructor::Start() {
  transform().SetLocalScale(Vec3(scaleFactor, scaleFactor, scaleFactor));
  CreateStartPlot(IsHomeLevel(currentLevel) ? currentLevel : 0);
  if (modifier) Destroy(modifier.get());
  if (loadSavedLayout) LoadBuilding();
}

Building* HomeConstructor::CreateBuilding(const std::shared_ptr<TileObject>& t) {
  // A building founded while no level is edited is listed under its own level.
  const int listLevel = IsHomeLevel(currentLevel) ? currentLevel : t->level;
  auto& list = buildings[static_cast<size_t>(listLevel)];
  list.push_back(std::make_unique<Building>(t));
  return list.back().get();
}

void HomeConstructor::RemoveBuilding(int level, const Building* b) {
  if (!IsHomeLevel(level)) return;
  auto& list = buildings[static_cast<size_t>(level)];
  auto it = std::find_if(list.begin(), list.end(), [b](const auto& owned) { return owned.get() == b; });
  if (it != list.end()) list.erase(it);
}

void HomeConstructor::CreateStartPlot(int level) {
  if (!IsHomeLevel(level)) return;
  for (int i = 0; i < kStartPlotSize; ++i) {
    for (int j = 0; j < kStartPlotSize; ++j) {
      const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
      fl[static_cast<size_t>(level)].Set(cell, std::make_shared<TileObject>(cell, level));
    }
  }
}

void HomeConstructor::KeepBuiltTurret(const std::shared_ptr<StairObject>& turret) {
  auto temporary = std::find(toBeDestroyedObjects.begin(), toBeDestroyedObjects.end(), turret);
  if (temporary != toBeDestroyedObjects.end()) {
    toBeDestroyedObjects.erase(temporary);
    std::erase(tempObjects, turret);
  }
  if (std::find(builtTurrets.begin(), builtTurrets.end(), turret) == builtTurrets.end()) {
    builtTurrets.push_back(turret);
  }
}

void HomeConstructor::RemoveFromTempObjects(const ConstructObject* piece) {
  auto it = std::find_if(tempObjects.begin(), tempObjects.end(),
                         [piece](const auto& listed) { return listed.get() == piece; });
  if (it != tempObjects.end()) tempObjects.erase(it);
}

Vec3 HomeConstructor::GridPosition(const Vec3& key, int level) const {
  return transform().position() +
         scaleFactor * Vec3(kCellSize * key.x, kStoreyHeight * static_cast<float>(level), kCellSize * key.y);
}

Vec3 HomeConstructor::RoofPosition(const Vec3& key, int level) const {
  return transform().position() + scaleFactor * Vec3(kCellSize * key.x, kStoreyHeight * static_cast<float>(level) -
                                                                             kStoreyHeight,
                                                     kCellSize * key.y);
}

SceneObject* HomeConstructor::CreateModel(const TempTemplatesArray& set, int n, const Vec3& worldPosition) {
  if (n < 0 || n >= static_cast<int>(set.fab.size()) || !set.fab[static_cast<size_t>(n)]) {
    Log::Error("HomeConstructor: no model template for mesh " + std::to_string(n));
    return nullptr;
  }
  return scene().Instantiate(*set.fab[static_cast<size_t>(n)], worldPosition, Quat::identity(), &gameObject());
}

}  // namespace regolith
