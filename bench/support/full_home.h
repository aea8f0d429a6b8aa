#pragma once
// For benchmarks: recording analytics clients that only count, a temporary data folder, and a
// builder that finishes every level of a home (all floor positions, then every wall around them)
// without taps.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/recording_clients.h"
#include "construction/home_constructor.h"
#include "construction/save_home.h"
#include "core/log/log.h"
#include "core/storage/data_folder.h"

namespace regolith::bench {

// A quiet, empty data folder and analytics that go nowhere, for the life of the object.
class QuietGame {
 public:
  explicit QuietGame(const std::string& name) : folder_(std::filesystem::temp_directory_path() / name) {
    Log::SetStderrEnabled(false);
    std::filesystem::remove_all(folder_);
    DataFolder::Set(folder_);
    SaveHome::Forget();
    analytics_->keepCalls = false;
  }
  ~QuietGame() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
  ScopedRecordingAnalytics analytics_;  // installed before the body runs, the defaults back after
};

// Builds every floor position of `level` (all but the last when asked), then every wall.
inline void BuildLevel(HomeConstructor& home, int level, bool skipLastTile = false) {
  home.currentLevel = level;
  std::vector<TileObject*> tiles;
  for (auto& [key, tile] : home.fl[level]) tiles.push_back(tile.get());
  if (skipLastTile) tiles.pop_back();
  for (auto& t : tiles)
    if (t->state == 0) t->Build(3);
  if (skipLastTile) return;
  std::vector<Ref<WallObject>> walls;
  for (auto& [key, wall] : home.wl[level]) walls.push_back(wall.get());
  home.wallType = WallType::Wall;
  for (auto& w : walls)
    if (w && w->state <= 0) w->Build(3);
}

inline void BuildWholeHome(HomeConstructor& home) {
  for (int level = 0; level < 3; ++level) BuildLevel(home, level);
}

}  // namespace regolith::bench
