/*
 * Saves text by filling a temporary sibling and renaming it over the target, reads whole files
 * back, and clears out leftover temporaries. Writing depends on its order: contents are synced and
 * the descriptor closed before the rename, and the folder is synced after it. Write failures go
 * through Fail, which logs them, while reading hands its reason back in FileRead. The name pattern
 * is built in WriteFileAtomic and tested in IsUnfinishedSaveName, so the two must change together:
 * the cleanup deletes by that test.
 */
#include "core/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/log/log.h"

namespace regolith {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

bool Fail(const std::filesystem::path& path, const std::string& reason) {
  Log::Error("Could not write " + Quoted(path) + ": " + reason);
  return false;
}

std::string Reason(int error) { return std::strerror(error); }

// write may take only part of the text, so the loop drops what was taken and offers the rest. On
// false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; best effort, the data is already safe in the new file.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
  // A bare name such as "save.json" has no parent, so "." stands in. The temporary must share the
  // target's folder because rename cannot cross filesystems.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(path, "cannot create its folder " + Quoted(folder) + ": " + ec.message());

  // The temporary name is what IsUnfinishedSaveName recognises.
  std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp replaces the X's inside the string itself, so the later unlink and rename see the
  // real name.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Fail(path, "cannot create a temporary file in " + Quoted(folder) + ": " + Reason(errno));
  // Callers build the reason from errno before this runs, so close and unlink cannot overwrite it.
  const auto discard = [&](const std::string& reason) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Fail(path, reason);
  };
  // mkostemp creates 0600; saved files are ordinary user files.
  if (::fchmod(fd, 0644) != 0) return discard("cannot set permissions: " + Reason(errno));
  if (!WriteAll(fd, text)) return discard(Reason(errno));
  // Without this sync before the rename, a crash could leave the target's name on contents that
  // never reached the disk.
  if (::fsync(fd) != 0) return discard(Reason(errno));
  // close can still report a write error. The descriptor must not be closed twice, so this path
  // does not use discard.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Fail(path, Reason(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Fail(path, Reason(error));
  }
  SyncFolder(folder);
  return true;
}

FileRead ReadWholeFile(const std::filesystem::path& path) {
  const auto unreadable = [](std::string reason) {
    return FileRead{FileRead::Outcome::Unreadable, {}, std::move(reason)};
  };
  // Non-blocking, so a pipe standing where the file should be cannot stall the game; it makes no
  // difference to regular files.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: a file stands where a folder of the path should be, so nothing was saved there.
    if (errno == ENOENT || errno == ENOTDIR) return FileRead{FileRead::Outcome::Missing, {}, {}};
    return unreadable(Reason(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return unreadable(Reason(error));
  }
  // Opening a folder read-only succeeds, so it is caught here rather than at open.
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return unreadable(S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  FileRead read{FileRead::Outcome::Read, {}, {}};
  // The size is only a hint for the allocation; the loop reads until end of file, even if the
  // length changes meanwhile.
  read.text.reserve(static_cast<size_t>(status.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return unreadable(Reason(error));
    }
    read.text.append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  return read;
}

bool IsUnfinishedSaveName(std::string_view filename) {
  constexpr std::string_view kMarker = ".tmp-";
  constexpr size_t kRandomChars = 6;  // mkostemp's XXXXXX
  // The shortest match has 1 + 1 + 5 + 6 = 13 characters, as in ".a.tmp-Ab12Cd"; this also keeps
  // the substr offsets below from underflowing.
  if (filename.size() < 1 + 1 + kMarker.size() + kRandomChars || filename.front() != '.') return false;
  const std::string_view random = filename.substr(filename.size() - kRandomChars);
  const bool randomPart = std::all_of(random.begin(), random.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  return randomPart && filename.substr(filename.size() - kRandomChars - kMarker.size(), kMarker.size()) == kMarker;
}

int RemoveUnfinishedSaves(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  // A folder that is missing or cannot be listed sets ec, which ends the loop with the count so
  // far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    std::error_code statusError;
    // is_regular_file follows links, so links need their own test to be skipped.
    if (!IsUnfinishedSaveName(path.filename().string()) || !it->is_regular_file(statusError) ||
        it->is_symlink(statusError)) {
      continue;
    }
    std::error_code removeError;
    // remove returns false without an error when the file is already gone; that is neither counted
    // nor logged.
    if (std::filesystem::remove(path, removeError)) {
      Log::Info("Removed " + Quoted(path) + ", left by a save that did not finish");
      ++removed;
    } else if (removeError) {
      Log::Warning("Could not remove " + Quoted(path) +
                   ", left by a save that did not finish: " + removeError.message());
    }
  }
  return removed;
}

}  // namespace regolith
