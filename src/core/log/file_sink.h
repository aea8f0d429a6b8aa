// FileSink: appends every log line ("[info] text") to a file. The file is opened on the first line,
// its folder created if needed; each line is flushed at once so a crash keeps what was logged.
// A sink that cannot open its file stays silent from then on: logging must never stop the game.
// Owns the open file.
#pragma once

#include <cstdio>
#include <filesystem>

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

  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  bool _failed = false;
};

}  // namespace regolith
