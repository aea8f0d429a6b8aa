// Cost to the calling thread of reporting one event (as every build does) with the default
// analytics clients and the run's log file, as in the program: the log line and one line per
// service in analytics.jsonl. One event at a time, each after the last has been written, as
// builds come (not a stream of events that keeps the writing threads busy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "analytics/analytics_clients.h"
#include "analytics/trackers.h"
#include "core/log/file_sink.h"
#include "core/log/log.h"
#include "core/storage/background_appender.h"
#include "core/storage/data_folder.h"

namespace regolith {
namespace {

void BM_SendEventWithTheDefaultClients(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "regolith-bench-analytics";
  std::filesystem::remove_all(folder);
  DataFolder::Set(folder);
  Log::SetStderrEnabled(false);
  AnalyticsClients::InstallDefaults();
  auto log = std::make_shared<FileSink>(folder / "regolith.log");
  Log::AddSink(log);
  const EventPairs pairs{{"element", "Wall"}};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Trackers::SendEvent("baseBuild", pairs);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    BackgroundAppender::Flush();
  }
  Log::RemoveSink(log);
  log.reset();
  BackgroundAppender::Flush();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SendEventWithTheDefaultClients)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace regolith
