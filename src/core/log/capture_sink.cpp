/*
 * Keeps log lines in memory so they can be searched, with a scoped guard that registers such a
 * sink and puts the stderr setting back when it ends.
 */
#include "core/log/capture_sink.h"

#include "core/log/log.h"

namespace regolith {

// The text is copied, as a view may not outlive the call.
void CaptureSink::Write(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

bool CaptureSink::Contains(std::string_view substring) const { return Count(substring) > 0; }

bool CaptureSink::Contains(LogLevel level, std::string_view substring) const { return Count(level, substring) > 0; }

int CaptureSink::Count(std::string_view substring) const {
  int count = 0;
  // Counts matching lines, not occurrences: a line holding the substring twice adds 1.
  for (const LogLine& line : _lines) count += line.text.find(substring) != std::string::npos ? 1 : 0;
  return count;
}

int CaptureSink::Count(LogLevel level, std::string_view substring) const {
  int count = 0;
  for (const LogLine& line : _lines) {
    count += line.level == level && line.text.find(substring) != std::string::npos ? 1 : 0;
  }
  return count;
}

// The stderr setting is saved before it may be silenced, so nested captures each restore what they
// found.
ScopedLogCapture::ScopedLogCapture(StderrDuringCapture stderrMode)
    : _sink(std::make_shared<CaptureSink>()), _stderrWasEnabled(Log::StderrEnabled()) {
  if (stderrMode == StderrDuringCapture::Silence) Log::SetStderrEnabled(false);
  Log::AddSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(_sink);
  Log::SetStderrEnabled(_stderrWasEnabled);
}

}  // namespace regolith
