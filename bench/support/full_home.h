#pragma once
// For benchmarks: recording analytics clients that only count, a temporary data folder, and the
// builders that finish the levels of a home without taps.
#include <filesystem>
#include <memory>
#include <string>

#include "analytics/recording_clients.h"
#include "construction/home_constructor.h"
#include "construction/save_home.h"
#include "content/whole_home.h"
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

// The home builders live with the content (the stress scene builds a whole home too).
using regolith::BuildWholeHome;
inline void BuildLevel(HomeConstructor& home, int level, bool skipLastTile = false) {
  BuildHomeLevel(home, level, skipLastTile);
}

}  // namespace regolith::bench
