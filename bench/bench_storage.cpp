// What storing the home costs the frame thread, against what writing it there used to cost, and
// what loading it costs (the nesting check included). The record is a whole start plot: 16 floor
// keys and 40 wall keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "construction/save_home.h"
#include "core/log/log.h"
#include "core/storage/atomic_file.h"
#include "core/storage/background_writer.h"
#include "core/storage/data_folder.h"
#include "core/storage/file_manager.h"
#include "core/storage/json_nesting.h"

namespace regolith {
namespace {

// A quiet, empty data folder holding a whole plot's record, for the life of the object.
class StoredPlot {
 public:
  StoredPlot() {
    Log::SetStderrEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "regolith-bench-storage-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    DataFolder::Set(folder_);
    SaveHome::Forget();
    SaveHome& home = SaveHome::Instance();
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) home.v.push_back(Vec3(static_cast<float>(i), static_cast<float>(j), 0));
    for (int i = 0; i < 40; ++i)
      home.w.push_back(Vec3(static_cast<float>(i % 5) - 0.5f, static_cast<float>(i / 5), i % 2 ? 90.0f : 0.0f));
    SaveHome::Save();
    BackgroundWriter::Flush();
  }
  ~StoredPlot() {
    BackgroundWriter::Flush();
    SaveHome::Forget();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Text() const { return RecordToText(SaveHome::Instance()); }

 private:
  std::filesystem::path folder_;
};

// A build's save as the frame thread sees it: the record made into text and handed to the writer.
void BM_SaveHomeOnTheFrameThread(benchmark::State& state) {
  StoredPlot plot;
  for (auto _ : state) benchmark::DoNotOptimize(SaveHome::Save());
  BackgroundWriter::Flush();
}
BENCHMARK(BM_SaveHomeOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// What each build used to do on the frame thread: the whole atomic write with its flushes.
void BM_WriteHomeAtomically(benchmark::State& state) {
  StoredPlot plot;
  const std::string text = plot.Text();
  const std::filesystem::path path = DataFolder::PathOf(SaveHome::kFileName);
  for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomic(path, text));
}
BENCHMARK(BM_WriteHomeAtomically)->Unit(benchmark::kMicrosecond);

// Loading the home at start-up or after a reload: read, nesting check, parse, record.
void BM_LoadHome(benchmark::State& state) {
  StoredPlot plot;
  for (auto _ : state) benchmark::DoNotOptimize(FileManager::Load<SaveHome>(SaveHome::kFileName));
}
BENCHMARK(BM_LoadHome)->Unit(benchmark::kMicrosecond);

// The nesting check alone, the part of BM_LoadHome that guards against deep files.
void BM_NestingCheckOfTheHome(benchmark::State& state) {
  StoredPlot plot;
  const std::string text = plot.Text();
  for (auto _ : state) benchmark::DoNotOptimize(JsonNestsDeeperThan(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NestingCheckOfTheHome)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace regolith
