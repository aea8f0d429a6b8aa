/*
 * Keeps the newest text of each waiting file in a map, with a queue of paths beside it that sets
 * the turn, and lets one worker thread take them one by one. Callers and worker share this state
 * under a single mutex, which the worker lets go during the disk write so that callers are not
 * held up. The public static functions forward to one Writer, built on first use.
 */
#include "core/storage/background_writer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "core/storage/atomic_file.h"
#include "core/storage/storage_problems.h"

namespace regolith {

namespace {

class Writer {
 public:
  // Stopping does not drop queued files: Run returns only once order_ is empty, so the join waits
  // for the remaining writes. The thread is not joinable if nothing was ever queued.
  ~Writer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      paused_ = false;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(std::filesystem::path path, std::string text) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A path is in order_ exactly when it is in texts_. Queue A, B, then A again: the entry for
      // A exists, so only its text changes and the order stays A, B.
      const auto [queued, isNew] = texts_.try_emplace(path);
      queued->second = std::move(text);
      if (isNew) order_.push_back(std::move(path));
      if (!thread_.joinable()) thread_ = std::thread(&Writer::Run, this);
    }
    wake_.notify_one();
  }

  std::optional<std::string> PendingText(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The queued text comes first because it is newer than the one in flight when a file is queued
    // again during its own write.
    if (const auto queued = texts_.find(path); queued != texts_.end()) return queued->second;
    if (writing_ && writingPath_ == path) return writingText_;
    return std::nullopt;
  }

  void Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    paused_ = false;
    wake_.notify_one();
    // An empty queue is not enough: the last path leaves order_ before its text reaches the disk.
    idle_.wait(lock, [this] { return order_.empty() && !writing_; });
  }

  std::uint64_t writeCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
  }

  void SetPaused(bool paused) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      paused_ = paused;
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || (!paused_ && !order_.empty()); });
      if (order_.empty()) return;  // stopping, and nothing left to write
      writingPath_ = std::move(order_.front());
      order_.pop_front();
      // Taking the entry out under the same lock as the path makes a save arriving during the
      // write count as new, so it gets its own turn.
      auto node = texts_.extract(writingPath_);
      writingText_ = std::move(node.mapped());
      writing_ = true;

      // Only this thread changes the text being written, so it can be read without the lock.
      lock.unlock();
      const bool written = WriteFileAtomic(writingPath_, writingText_);
      if (!written) {
        StorageProblems::Report("Could not save " + writingPath_.filename().string() +
                                "; it is tried again at the next change");
      }
      lock.lock();

      writing_ = false;
      writingPath_.clear();
      writingText_.clear();
      // A failed attempt counts too.
      ++written_;
      if (order_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;                        // the thread: work or stop
  std::condition_variable idle_;                        // Flush: the queue ran dry
  std::deque<std::filesystem::path> order_;             // files waiting, in the order first queued
  std::map<std::filesystem::path, std::string> texts_;  // their newest text
  std::filesystem::path writingPath_;
  std::string writingText_;
  bool writing_ = false;
  bool paused_ = false;
  bool stopping_ = false;
  std::uint64_t written_ = 0;
  std::thread thread_;  // last: started after everything above exists, joined before it goes
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

void BackgroundWriter::Queue(std::filesystem::path path, std::string text) {
  TheWriter().Queue(std::move(path), std::move(text));
}

std::optional<std::string> BackgroundWriter::PendingText(const std::filesystem::path& path) {
  return TheWriter().PendingText(path);
}

void BackgroundWriter::Flush() { TheWriter().Flush(); }

std::uint64_t BackgroundWriter::writeCount() { return TheWriter().writeCount(); }

void BackgroundWriter::Pause() { TheWriter().SetPaused(true); }

void BackgroundWriter::Resume() { TheWriter().SetPaused(false); }

}  // namespace regolith
