// LogSink: where log lines go. The log hands every line to each installed sink; a sink decides
// what to do with it (print it, append it to a file, keep it for a test). Sinks own nothing of the log.
#pragma once

#include <string>
#include <string_view>

namespace regolith {

// Debug: traces written every frame while a developer looks into something; dropped unless
// debug lines are on (Log::SetDebugEnabled).
enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

// The one line format every text sink uses: "[warning] text". No timestamp, so the log of a
// reproducible run is itself reproducible.
std::string FormatLogLine(LogLevel level, std::string_view text);

}  // namespace regolith
