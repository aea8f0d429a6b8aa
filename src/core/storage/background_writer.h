#pragma once
// BackgroundWriter: the one thread that writes the data folder's record and preference files, so a
// save never waits for the disk on the frame thread (an atomic save with its flushes takes about a
// millisecond, a visible hitch on every build).
//
// Queue hands over the finished text of a file and returns at once; the thread replaces the files
// in the order they were first queued, each with WriteFileAtomic (temporary file, flush, rename,
// folder flush). A file queued again before its turn keeps its place and takes the newer text, so a
// burst of saves writes it once. PendingText is what a file is about to hold (its newest queued or
// in-flight text), which loading reads instead of the older bytes on disk. A failed write is logged
// by WriteFileAtomic ("Could not write "<path>": <reason>") and reported once to the player
// through StorageProblems; nothing is retried until the next save of that file.
//
// Flush waits until everything queued so far is on disk. The program flushes when its run ends;
// tests flush before they look at files. The thread starts with the first write and is stopped,
// after finishing its queue, when the program's statics go away. Process-wide: storage is, and a
// queued write must outlive a scene reload.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace regolith {

class BackgroundWriter {
 public:
  static void Queue(std::filesystem::path path, std::string text);
  static std::optional<std::string> PendingText(const std::filesystem::path& path);
  static void Flush();

  // Writes finished since the program started (coalesced saves count once).
  static std::uint64_t writeCount();

  // Holds the queue: nothing more is written until Resume. For tests that look at pending writes;
  // Flush while paused would wait forever, so it resumes first.
  static void Pause();
  static void Resume();
};

}  // namespace regolith
