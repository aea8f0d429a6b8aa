#include "core/storage/json_file.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/storage/atomic_file.h"
#include "core/storage/background_writer.h"
#include "core/storage/json_nesting.h"
#include "core/storage/storage_problems.h"

namespace regolith {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path) {
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path candidate = path;
    candidate += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(candidate, ec);
    if (status.type() == std::filesystem::file_type::not_found) return candidate;
  }
  return std::nullopt;
}

// The files found unreadable in this run, which are never saved over, each with whether a refused
// save of it was logged yet (once is enough).
class UnreadableFiles {
 public:
  // Adds `path`; true when it was not known yet.
  bool Add(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return refusalLogged_.try_emplace(path, false).second;
  }
  bool Contains(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return refusalLogged_.contains(path);
  }
  // For a known path: true the first time only.
  bool FirstRefusal(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return !std::exchange(refusalLogged_[path], true);
  }

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, bool> refusalLogged_;
};

UnreadableFiles& Unreadable() {
  static UnreadableFiles files;
  return files;
}

void ReportUnreadable(const std::filesystem::path& path, const std::string& reason) {
  if (!Unreadable().Add(path)) return;
  Log::Error("Could not read " + Quoted(path) + ": " + reason +
             ". Left it as it is; starting from defaults, and nothing is saved over it in this run.");
  StorageProblems::Report("Could not read " + path.filename().string() + "; nothing is saved over it this run");
}

// The parser's message without its internal error number, made printable: it quotes the bytes it
// read last, which may be anything, and any length.
std::string ParseErrorText(const RecordJson::exception& error) {
  std::string_view text = error.what();
  if (const size_t idEnd = text.find("] "); text.starts_with("[json.exception.") && idEnd != std::string_view::npos) {
    text.remove_prefix(idEnd + 2);
  }
  return PrintableExcerpt(text, 120);
}

}  // namespace

std::optional<RecordJson> ReadJsonFile(const std::filesystem::path& path) {
  std::string text;
  if (std::optional<std::string> pending = BackgroundWriter::PendingText(path)) {
    text = std::move(*pending);
  } else {
    FileRead read = ReadWholeFile(path);
    if (read.outcome == FileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome == FileRead::Outcome::Unreadable) {
      ReportUnreadable(path, read.reason);
      return std::nullopt;
    }
    text = std::move(read.text);
  }
  if (JsonNestsDeeperThan(text)) {
    KeepCorruptFileAside(path, "it is nested more than " + std::to_string(kMaxJsonNesting) + " levels deep");
    return std::nullopt;
  }
  try {
    return RecordJson::parse(text);
  } catch (const RecordJson::exception& error) {
    KeepCorruptFileAside(path, "it is not valid JSON (" + ParseErrorText(error) + ")");
    return std::nullopt;
  }
}

bool WriteJsonFile(const std::filesystem::path& path, const RecordJson& json) {
  if (Unreadable().Contains(path)) {
    if (Unreadable().FirstRefusal(path)) {
      Log::Error("Could not write " + Quoted(path) +
                 ": it could not be read when it was loaded, so it is left as it is for this run");
    }
    return false;
  }
  BackgroundWriter::Queue(path, RecordJsonText(json));
  return true;
}

std::optional<std::filesystem::path> KeepCorruptFileAside(const std::filesystem::path& path, std::string_view problem) {
  // A write still queued would land after the rename and put the same text back; let it land first.
  BackgroundWriter::Flush();
  const std::string start = "Could not load " + Quoted(path) + ": " + std::string(problem) + ". ";
  const std::optional<std::filesystem::path> aside = FreeAsideName(path);
  std::error_code ec;
  if (aside) std::filesystem::rename(path, *aside, ec);
  if (!aside || ec) {
    const std::string why = aside ? ec.message() : "no free name";
    Log::Error(start + "Could not keep it aside (" + why + "); starting from defaults, the next save replaces it.");
    return std::nullopt;
  }
  Log::Error(start + "Kept it as " + Quoted(*aside) + "; starting from defaults.");
  return aside;
}

}  // namespace regolith
