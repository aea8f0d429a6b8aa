#pragma once
// NavTileWorker: the thread that rebuilds navigation tiles off the frame. The navigation world
// hands it one batch at a time (the tiles to build and what they are built from: the tile
// builder, shared, and a copy of the obstacle boxes and added grounds as they were) and takes
// the finished batch back at a point of its own choosing, so the frame never waits for Recast.
// Owns its thread and the batch it holds, queued, being built or finished and not yet taken; the
// tile data of a batch nobody takes goes with it.
//
// Drop forgets the batch without waiting: a batch not started is discarded, one being built
// stops after the tile in progress. The thread starts with the worker (so no frame pays for
// starting it) and sleeps while there is nothing to build; the destructor waits for the tile in
// progress at most.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/navigation/nav_geometry.h"
#include "core/navigation/nav_tile_builder.h"

namespace regolith {

struct NavTileBatch {
  std::shared_ptr<const NavTileBuilder> builder;
  NavTileInputs inputs;
  std::vector<int> tiles;          // tile indices, x + z * tilesX
  std::vector<NavTileData> built;  // per tile, filled by the worker
};

class NavTileWorker {
 public:
  NavTileWorker();
  ~NavTileWorker();
  NavTileWorker(const NavTileWorker&) = delete;
  NavTileWorker& operator=(const NavTileWorker&) = delete;

  // True when it holds no batch: nothing queued, being built or waiting to be taken (a dropped
  // batch finishing its tile does not count; the next one starts after it).
  bool idle() const;
  // Hands over a batch to build; only when idle.
  void Start(NavTileBatch batch);
  // The batch, once all its tiles are built.
  std::optional<NavTileBatch> TakeFinished();
  // Blocks until the batch handed over is built (at once when there is none). Resumes first.
  void Wait();
  void Drop();

  // Holds the thread before its next tile until Resume (for tests that look at the mesh while a
  // rebuild is in flight).
  void Pause();
  void Resume();
  bool paused() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the thread: a batch, a resume, a drop or the end
  std::condition_variable done_;  // Wait: the batch is built
  std::optional<NavTileBatch> queued_;
  std::optional<NavTileBatch> finished_;
  bool building_ = false;
  bool dropBuilding_ = false;  // the batch being built is no longer wanted
  bool paused_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: started after everything above exists, joined before it goes
};

}  // namespace regolith
