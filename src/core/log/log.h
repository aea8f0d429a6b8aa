// Log: the game's levelled log. Every line goes to each installed sink and, unless turned off,
// to stderr ("[info] text"), so a headless run shows its log on stderr by default.
// Owns the list of installed sinks (shared with whoever installed them) and the stderr settings.
// Any thread may log (the storage writer does): lines are handed out one at a time, so a sink sees
// whole lines in one order and is never called from two threads at once.
#pragma once

#include <memory>
#include <string_view>

#include "core/log/log_sink.h"

namespace regolith {

class Log {
 public:
  // Written only while debug lines are on (off by default): a per-frame trace then costs a flag
  // test. Callers that build their text first ask DebugEnabled(), so an idle trace builds nothing.
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installing the same sink twice keeps one entry; a null sink is ignored.
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);

  // Lines below `lowest` are not printed to stderr (sinks still get every line).
  static void SetStderrLevel(LogLevel lowest);
  static LogLevel StderrLevel();
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();

  // Debug lines, when on, go to every sink; stderr shows them only when its level allows.
  static void SetDebugEnabled(bool enabled);
  static bool DebugEnabled();
};

}  // namespace regolith
