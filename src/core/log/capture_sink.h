// CaptureSink: keeps every log line with its level, so tests can check what was logged.
// ScopedLogCapture installs one for its lifetime (optionally keeping stderr quiet meanwhile)
// and removes it again; it owns the sink it installed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/log_sink.h"

namespace regolith {

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class CaptureSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;

  const std::vector<LogLine>& lines() const { return _lines; }
  // Whether any line (of the given level) contains `substring`.
  bool Contains(std::string_view substring) const;
  bool Contains(LogLevel level, std::string_view substring) const;
  // How many lines (of the given level) contain `substring`.
  int Count(std::string_view substring) const;
  int Count(LogLevel level, std::string_view substring) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
};

enum class StderrDuringCapture { Keep, Silence };

class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(StderrDuringCapture stderrMode = StderrDuringCapture::Keep);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  CaptureSink* operator->() const { return _sink.get(); }
  CaptureSink& sink() const { return *_sink; }

 private:
  std::shared_ptr<CaptureSink> _sink;
  bool _stderrWasEnabled;
};

}  // namespace regolith
