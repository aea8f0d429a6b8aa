// Counts every allocation made through operator new in a benchmark program (C allocations of the
// libraries underneath are not counted), so a benchmark can report what one iteration allocates.
// It replaces the global operator new and delete: include it from exactly one file of a program.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace regolith::bench {
inline std::atomic<uint64_t> g_allocations{0};

inline void* CountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// Allocations per iteration of a benchmark loop since it was made, as the counter `name`.
class AllocationCounter {
 public:
  AllocationCounter() : start_(g_allocations.load(std::memory_order_relaxed)) {}
  void Report(benchmark::State& state, const std::string& name = "allocs/frame") const {
    const uint64_t made = g_allocations.load(std::memory_order_relaxed) - start_;
    const double iterations = static_cast<double>(state.iterations());
    state.counters[name] = iterations > 0 ? static_cast<double>(made) / iterations : 0;
  }

 private:
  uint64_t start_;
};
}  // namespace regolith::bench

void* operator new(std::size_t size) { return regolith::bench::CountedAllocation(size); }
void* operator new[](std::size_t size) { return regolith::bench::CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  regolith::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
