#include "core/log/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace regolith {

namespace {

struct LogState {
  // Guards the fields below.
  std::mutex settings;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
  std::atomic<bool> debugEnabled{false};  // read without the lock: every frame may ask
  LogLevel stderrLevel = LogLevel::Info;
  // Held while one line goes out, so lines from two threads never interleave. Recursive: a sink
  // may log.
  std::recursive_mutex writing;
};

// Never destroyed, so a line logged from a static destructor at exit still has somewhere to go.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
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

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Debug && !DebugEnabled()) return;
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> writing(state.writing);
  bool toStderr = false;
  // A copy, so a sink may add or remove sinks (itself included) while it is being written to.
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard<std::mutex> settings(state.settings);
    toStderr = state.stderrEnabled && level >= state.stderrLevel;
    sinks = state.sinks;
  }
  if (toStderr) {
    const std::string line = FormatLogLine(level, text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  for (const std::shared_ptr<LogSink>& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  if (std::find(state.sinks.begin(), state.sinks.end(), sink) != state.sinks.end()) return;
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

void Log::SetStderrLevel(LogLevel lowest) {
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  state.stderrLevel = lowest;
}

LogLevel Log::StderrLevel() {
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  return state.stderrLevel;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
  LogState& state = State();
  std::lock_guard<std::mutex> settings(state.settings);
  return state.stderrEnabled;
}

void Log::SetDebugEnabled(bool enabled) { State().debugEnabled.store(enabled, std::memory_order_relaxed); }

bool Log::DebugEnabled() { return State().debugEnabled.load(std::memory_order_relaxed); }

}  // namespace regolith
