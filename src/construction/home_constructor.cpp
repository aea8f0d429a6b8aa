#include "construction/home_constructor.h"

#include <cmath>
#include <string>

#include "analytics/trackers.h"
#include "construction/home_metrics.h"
#include "core/log/log.h"
#include "core/scene/random.h"

namespace regolith {

namespace {
using home_metrics::kCellSize;
using home_metrics::kStartPlotSize;
using home_metrics::kStoreyHeight;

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

void HomeConstructor::Awake() { instance = this; }

void HomeConstructor::Start() {
  transform().SetLocalScale(Vec3(scaleFactor, scaleFactor, scaleFactor));
  CreateStartPlot(IsHomeLevel(currentLevel) ? currentLevel : 0);
  if (modifier) Destroy(modifier.get());
  if (loadSavedLayout) RestoreSavedHome();
}

void HomeConstructor::LateUpdate() { SaveLayoutIfChanged(); }

void HomeConstructor::OnDestroy() {
  // The last builds of a run (or before a reload) are written before the home goes.
  SaveLayoutIfChanged();
}

Building* HomeConstructor::CreateBuilding(TileObject& t) {
  // Listed under its own level: a stair's exit founds a building on the level above the one
  // being edited, and merges look for the merged building in its tile's level.
  const int listLevel = t.level;
  const auto& colors = layout_.record().colors;
  Color color;
  if (restoring_ && restoredColor_ < colors.size()) {
    const Vec3& c = colors[restoredColor_];
    color = Color(c.x, c.y, c.z, 1);
  } else {
    color = RandomHsvColor();
    layout_.AddColor(color);
    if (!restoring_) layout_.MarkChanged();
  }
  ++restoredColor_;
  return grid_.CreateBuilding(t, listLevel, color);
}

void HomeConstructor::CreateStartPlot(int level) {
  for (int i = 0; i < kStartPlotSize; ++i)
    for (int j = 0; j < kStartPlotSize; ++j) grid_.AddTile(level, Vec2(static_cast<float>(i), static_cast<float>(j)));
}

void HomeConstructor::ReportBuild(const ConstructObject& piece) {
  HomeBuild build;
  build.level = piece.level;
  build.piece = piece.PieceName();
  build.key = piece.key;
  build.kind = piece.KindName();
  build.rotation = currentRotation;
  // While restoring, the builds are the stored ones, unless the file had only keys: then they are
  // recorded now (and written with the next build).
  if (restoring_) {
    if (recordRestoredBuilds_) layout_.AddBuild(std::move(build));
    return;
  }
  layout_.AddBuild(std::move(build));
  layout_.MarkChanged();
  Trackers::SendEvent("baseBuild", EventPairs{{"element", piece.obj ? piece.obj->name : std::string()}});
  const std::string kind = piece.KindName();
  onPieceBuilt.Invoke(kind.empty() ? std::string_view(piece.PieceName()) : std::string_view(kind));
}

void HomeConstructor::SaveLayoutIfChanged() { layout_.SaveIfChanged(); }

Vec3 HomeConstructor::GridPosition(const Vec3& key, int level) const {
  return transform().position() +
         scaleFactor * Vec3(kCellSize * key.x, kStoreyHeight * static_cast<float>(level), kCellSize * key.y);
}

Vec3 HomeConstructor::RoofPosition(const Vec3& key, int level) const {
  return GridPosition(key, level) - Vec3(0, scaleFactor * kStoreyHeight, 0);
}

bool HomeConstructor::IsInsideFinishedBuilding(const Vec3& worldPoint) const {
  const float scale = scaleFactor > 0 ? scaleFactor : 1;
  const Vec3 local = (worldPoint - transform().position()) / scale;
  // Cells are centred on their keys; a level counts from a little under its floor, so feet on a
  // floor's top, or a step lower on a stair, are on that level.
  const Vec2 cell(std::round(local.x / kCellSize), std::round(local.z / kCellSize));
  const int level = static_cast<int>(std::floor((local.y + kStoreyHeight / 8) / kStoreyHeight));
  const TileObject* tile = grid_.Tile(level, cell);
  if (!tile || (tile->state != piece_state::kBuilt && tile->state != piece_state::kStairExit)) return false;
  return tile->building && tile->building->isolated();
}

bool HomeConstructor::HasFinishedBuilding() const {
  for (const auto& level : grid_.buildings())
    for (const auto& building : level)
      if (building && building->isolated()) return true;
  return false;
}

SceneObject* HomeConstructor::CreateModel(const TempTemplatesArray& set, int n, const Vec3& worldPosition) {
  if (n < 0 || n >= static_cast<int>(set.fab.size()) || !set.fab[static_cast<size_t>(n)]) {
    Log::Error("HomeConstructor: no model template for mesh " + std::to_string(n));
    return nullptr;
  }
  return scene().Instantiate(set.fab[static_cast<size_t>(n)], worldPosition, Quat::identity(), &gameObject());
}

}  // namespace regolith
