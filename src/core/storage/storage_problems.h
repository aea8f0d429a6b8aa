#pragma once
// StorageProblems: the run's list of troubles with the player's stored data that the player should
// hear about (a saved file that could not be read, a save that failed), as short sentences for the
// screen. Storage reports them from any thread (the background writer does); the game takes the
// ones not shown yet and puts them on screen. A sentence already reported in this run is not
// reported again, so a save that keeps failing is told once.
// Owns the sentences (process-wide: storage is, and the list must outlive scene reloads).
#include <cstdint>
#include <string>
#include <vector>

namespace regolith {

class StorageProblems {
 public:
  static void Report(std::string message);
  // The messages reported and not taken yet, in report order; taking them empties that list.
  static std::vector<std::string> TakeNew();
  // Grows by one with every message accepted by Report. Cheap enough to compare every frame, so a
  // reader only takes the list when something new arrived.
  static std::uint64_t reportCount();
  // Forgets every message, shown or not (tests start from a clean run).
  static void Clear();
};

}  // namespace regolith
