// DataFolder: the app data folder where records, preferences and analytics files live.
// Resolution order: the --data-dir flag, else $REGOLITH_DATA_DIR, else $XDG_DATA_HOME/regolith,
// else ~/.local/share/regolith. Empty values count as unset; a relative $XDG_DATA_HOME is ignored,
// as the XDG rules require. Nothing is created here: the folder appears when a file is first
// written into it (WriteFileAtomic creates it), never on reading.
// Owns the chosen folder path (process-wide; tests point it at a temporary folder with Set).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace regolith {

class DataFolder {
 public:
  static void Set(std::filesystem::path folder);
  // The folder in use: the one Set last, else Resolve(std::nullopt) on first use.
  static const std::filesystem::path& Get();
  // Where the data folder is for this flag value and the current environment.
  static std::filesystem::path Resolve(std::optional<std::string> dataDirFlag);
  // Get() / filename.
  static std::filesystem::path PathOf(std::string_view filename);
  // Removes the temporary files of saves that a crash or a kill interrupted in the folder in use
  // (only the atomic save's own hidden ".<name>.tmp-XXXXXX" files); the program calls it at start,
  // once the folder is set and before anything saves. Returns how many it removed.
  static int RemoveUnfinishedSaves();
};

}  // namespace regolith
