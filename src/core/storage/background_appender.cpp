#include "core/storage/background_appender.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace regolith {

namespace {

struct Piece {
  std::filesystem::path path;
  std::string text;
  BackgroundAppender::FailureHandler onFailure = nullptr;
};

class Appender {
 public:
  ~Appender() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Append(Piece piece) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(piece));
      if (!thread_.joinable()) thread_ = std::thread(&Appender::Run, this);
    }
    wake_.notify_one();
  }

  void Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to append
      std::deque<Piece> pieces;
      pieces.swap(queue_);
      writing_ = true;
      lock.unlock();
      AppendAll(pieces);
      lock.lock();
      writing_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  // In order; each run of pieces for the same file goes through one opening of it.
  static void AppendAll(std::deque<Piece>& pieces) {
    for (size_t i = 0; i < pieces.size();) {
      const std::filesystem::path& path = pieces[i].path;
      size_t end = i + 1;
      while (end < pieces.size() && pieces[end].path == path) ++end;
      std::error_code ec;
      if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
      if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        for (size_t k = i; k < end; ++k) std::fwrite(pieces[k].text.data(), 1, pieces[k].text.size(), file);
        std::fclose(file);
      } else {
        for (size_t k = i; k < end; ++k)
          if (pieces[k].onFailure) pieces[k].onFailure(path);
      }
      i = end;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;  // the thread: work or stop
  std::condition_variable idle_;  // Flush: the queue ran dry
  std::deque<Piece> queue_;       // handed over, not taken by the thread yet
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: started after everything above exists, joined before it goes
};

Appender& TheAppender() {
  static Appender appender;
  return appender;
}

}  // namespace

void BackgroundAppender::Append(std::filesystem::path path, std::string text, FailureHandler onFailure) {
  TheAppender().Append({std::move(path), std::move(text), onFailure});
}

void BackgroundAppender::Flush() { TheAppender().Flush(); }

}  // namespace regolith
