#pragma once
// For window benchmarks: the CPU time of the whole process, every thread included. The software
// rasteriser shades on worker threads the main thread's CPU time does not see, and wall time
// swings with whatever else the machine runs; the process's total is the work a frame costs.
#include <time.h>

namespace regolith::bench {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace regolith::bench
