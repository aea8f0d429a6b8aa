#include "core/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "core/storage/atomic_file.h"

namespace regolith {

namespace {

// Stays empty until Set or the first Get fills it.
std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::string> EnvValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::filesystem::path HomeFolder() {
  if (std::optional<std::string> home = EnvValue("HOME")) return *home;
  // The account's home directory stands in when HOME is unset or empty; failing that, the working
  // directory is used.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return ".";
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& DataFolder::Get() {
  std::optional<std::filesystem::path>& folder = Folder();
  // The result is kept, so later changes to the environment have no effect. Resolve itself stores
  // nothing: a flag's folder counts only once passed to Set.
  if (!folder) folder = Resolve(std::nullopt);
  return *folder;
}

std::filesystem::path DataFolder::Resolve(std::optional<std::string> dataDirFlag) {
  if (dataDirFlag && !dataDirFlag->empty()) return *dataDirFlag;
  if (std::optional<std::string> dir = EnvValue("REGOLITH_DATA_DIR")) return *dir;
  if (std::optional<std::string> xdg = EnvValue("XDG_DATA_HOME")) {
    const std::filesystem::path xdgPath(*xdg);
    if (xdgPath.is_absolute()) return xdgPath / "regolith";
  }
  return HomeFolder() / ".local" / "share" / "regolith";
}

// An absolute filename would replace the folder instead of being appended to it.
std::filesystem::path DataFolder::PathOf(std::string_view filename) { return Get() / filename; }

// The qualified name reaches the namespace function; unqualified, it would find this member, which
// takes no argument.
int DataFolder::RemoveUnfinishedSaves() { return regolith::RemoveUnfinishedSaves(Get()); }

}  // namespace regolith
