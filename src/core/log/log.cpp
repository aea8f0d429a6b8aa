#include "core/log/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace regolith {

namespace {

struct LogState {
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
  LogLevel stderrLevel = LogLevel::Info;
};

// Never destroyed, so a line logged from a static destructor at exit still has somewhere to go.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string FormatLogLine(LogLevel level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 10);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  line += text;
  return line;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.stderrEnabled && level >= state.stderrLevel) {
    const std::string line = FormatLogLine(level, text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // A copy, so a sink may add or remove sinks (itself included) while it is being written to.
  const std::vector<std::shared_ptr<LogSink>> sinks = state.sinks;
  for (const std::shared_ptr<LogSink>& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  std::vector<std::shared_ptr<LogSink>>& sinks = State().sinks;
  if (std::find(sinks.begin(), sinks.end(), sink) != sinks.end()) return;
  sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::vector<std::shared_ptr<LogSink>>& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrLevel(LogLevel lowest) { State().stderrLevel = lowest; }
LogLevel Log::StderrLevel() { return State().stderrLevel; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return State().stderrEnabled; }

}  // namespace regolith
