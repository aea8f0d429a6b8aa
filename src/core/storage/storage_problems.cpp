#include "core/storage/storage_problems.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace regolith {

namespace {

struct ProblemList {
  std::mutex mutex;
  std::vector<std::string> reported;  // every message of the run, to tell each once
  std::vector<std::string> unshown;
  std::atomic<std::uint64_t> count{0};
};

// Never destroyed: the background writer may still report while the program's statics go away.
ProblemList& List() {
  static ProblemList* list = new ProblemList();
  return *list;
}

}  // namespace

void StorageProblems::Report(std::string message) {
  ProblemList& list = List();
  std::lock_guard<std::mutex> lock(list.mutex);
  if (std::find(list.reported.begin(), list.reported.end(), message) != list.reported.end()) return;
  list.reported.push_back(message);
  list.unshown.push_back(std::move(message));
  list.count.fetch_add(1, std::memory_order_release);
}

std::vector<std::string> StorageProblems::TakeNew() {
  ProblemList& list = List();
  std::lock_guard<std::mutex> lock(list.mutex);
  return std::exchange(list.unshown, {});
}

std::uint64_t StorageProblems::reportCount() { return List().count.load(std::memory_order_acquire); }

void StorageProblems::Clear() {
  ProblemList& list = List();
  std::lock_guard<std::mutex> lock(list.mutex);
  list.reported.clear();
  list.unshown.clear();
}

}  // namespace regolith
