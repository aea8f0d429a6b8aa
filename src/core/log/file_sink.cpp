/*
 * Write formats each line and queues it under _mutex; the sink's thread drains the queue, except
 * for errors, which the logging thread drains itself. While that thread runs, a drain takes
 * _fileMutex before _mutex.
 */
#include "core/log/file_sink.h"

#include <system_error>
#include <utility>

namespace regolith {

FileSink::FileSink(std::filesystem::path path) : _path(std::move(path)) {}

FileSink::~FileSink() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under _mutex so the thread cannot miss the wake between testing the flag and going to
    // sleep.
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
  if (_file != nullptr) {
    WritePending();
    std::fclose(_file);
  }
}

bool FileSink::Open() {
  if (_file != nullptr) return true;
  if (_failed) return false;
  std::error_code ec;
  // With an error code this does not throw; a missing folder shows up as a failed fopen.
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
  _file = std::fopen(_path.c_str(), "ab");
  _failed = _file == nullptr;
  if (_file != nullptr) _thread = std::thread(&FileSink::Run, this);
  return !_failed;
}

void FileSink::Write(LogLevel level, std::string_view text) {
  // The log hands out one line at a time, so only the sink's own thread runs beside this.
  if (!Open()) return;
  std::string line = FormatLogLine(level, text) + '\n';
  if (level == LogLevel::Error) {
    // Waits out a batch the thread has already swapped out, so earlier lines reach the file first.
    std::lock_guard<std::mutex> file(_fileMutex);
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _pending += line;
    }
    WritePending();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending += line;
  }
  _wake.notify_one();
}

void FileSink::WritePending() {
  std::string lines;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    lines.swap(_pending);
  }
  if (lines.empty()) return;
  std::fwrite(lines.data(), 1, lines.size(), _file);
  std::fflush(_file);
}

void FileSink::Run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
    if (_stopping) return;  // the destructor writes what is left
    // Keeping _mutex while waiting for _fileMutex could deadlock with an error in Write.
    lock.unlock();
    {
      std::lock_guard<std::mutex> file(_fileMutex);
      WritePending();
    }
    lock.lock();
  }
}

}  // namespace regolith
