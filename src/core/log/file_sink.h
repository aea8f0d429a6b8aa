// FileSink: appends every log line ("[info] text") to a file. The file is opened on the first line,
// its folder created if needed. Lines are written to the file by the sink's own thread as they
// come, so the thread that logs never waits for the disk; an error line is written and flushed
// before Write returns, with every line before it, so it is on disk even if the program dies
// right after. A sink that cannot open its file stays silent from then on: logging must never
// stop the game. Owns the open file, the lines not written yet and the thread, which writes what
// is left when the sink goes.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "core/log/log_sink.h"

namespace regolith {

class FileSink : public LogSink {
 public:
  explicit FileSink(std::filesystem::path path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void Write(LogLevel level, std::string_view text) override;

  const std::filesystem::path& path() const { return _path; }
  // False once opening the file has failed.
  bool healthy() const { return !_failed; }

 private:
  bool Open();
  void Run();
  // Writes and flushes the lines waiting; the caller holds _fileMutex.
  void WritePending();

  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  bool _failed = false;

  std::mutex _fileMutex;  // held while the file is written
  std::mutex _mutex;      // guards the fields below
  std::condition_variable _wake;
  std::string _pending;  // lines not written yet
  bool _stopping = false;
  std::thread _thread;  // last: started after everything above exists, joined before it goes
};

}  // namespace regolith
