#pragma once
// How the window benchmarks run: milliseconds of wall time (the software rasteriser draws on
// threads of its own), two seconds of frames at least.
#include <benchmark/benchmark.h>

namespace regolith::bench {

inline void WindowFrames(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
}

}  // namespace regolith::bench
