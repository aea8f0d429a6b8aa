#include "core/log/file_sink.h"

#include <string>
#include <system_error>

namespace regolith {

FileSink::FileSink(std::filesystem::path path) : _path(std::move(path)) {}

FileSink::~FileSink() {
  if (_file != nullptr) std::fclose(_file);
}

bool FileSink::Open() {
  if (_file != nullptr) return true;
  if (_failed) return false;
  std::error_code ec;
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
  _file = std::fopen(_path.c_str(), "ab");
  _failed = _file == nullptr;
  return !_failed;
}

void FileSink::Write(LogLevel level, std::string_view text) {
  if (!Open()) return;
  const std::string line = FormatLogLine(level, text) + '\n';
  std::fwrite(line.data(), 1, line.size(), _file);
  std::fflush(_file);
}

}  // namespace regolith
