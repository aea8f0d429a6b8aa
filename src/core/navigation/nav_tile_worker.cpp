/*
 * Passes batches through three states guarded by one mutex: queued, being built, and finished
 * until collected. The thread in Run gives up the mutex only while it sleeps or builds a tile, so
 * pausing, dropping and stopping take effect between tiles. wake_ makes the thread look at its
 * flags again, and done_ tells Wait that building has ended.
 */
#include "core/navigation/nav_tile_worker.h"

#include <utility>

namespace regolith {

// Started at once, not with the first batch: starting a thread would cost that frame.
NavTileWorker::NavTileWorker() : thread_(&NavTileWorker::Run, this) {}

NavTileWorker::~NavTileWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queued_.reset();
  }
  wake_.notify_one();
  thread_.join();
}

bool NavTileWorker::idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A dropped batch still finishing its tile does not count: the next one queues behind it.
  return !queued_ && !finished_ && (!building_ || dropBuilding_);
}

void NavTileWorker::Start(NavTileBatch batch) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_ = std::move(batch);
  }
  wake_.notify_one();
}

std::optional<NavTileBatch> NavTileWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<NavTileBatch> out = std::move(finished_);
  // Moving from an optional leaves it engaged, so without this reset idle would stay false and the
  // next call would return a hollow batch.
  finished_.reset();
  return out;
}

void NavTileWorker::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  paused_ = false;
  wake_.notify_one();
  done_.wait(lock, [this] { return !queued_ && !building_; });
}

void NavTileWorker::Drop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.reset();
    finished_.reset();
    // Set only while a batch is being built: a flag left over from an idle moment would cancel the
    // next batch.
    if (building_) dropBuilding_ = true;
  }
  wake_.notify_one();
}

void NavTileWorker::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
}

void NavTileWorker::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = false;
  }
  wake_.notify_one();
}

bool NavTileWorker::paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

void NavTileWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (queued_ && !paused_); });
    if (stopping_) return;
    NavTileBatch batch = std::move(*queued_);
    queued_.reset();
    building_ = true;
    batch.built.clear();
    batch.built.reserve(batch.tiles.size());
    const int tilesX = batch.builder->tilesX();
    for (int tile : batch.tiles) {
      // A drop or a stop also ends a pause here, so neither has to wait for Resume.
      wake_.wait(lock, [this] { return stopping_ || dropBuilding_ || !paused_; });
      if (stopping_ || dropBuilding_) break;
      // The builder and the batch are this thread's alone while it builds: no lock needed.
      lock.unlock();
      // With tilesX 10, tile 23 is (3, 2).
      NavTileData data = batch.builder->Build(tile % tilesX, tile / tilesX, batch.inputs);
      lock.lock();
      batch.built.push_back(std::move(data));
    }
    building_ = false;
    if (!dropBuilding_ && !stopping_) finished_ = std::move(batch);
    dropBuilding_ = false;
    done_.notify_all();
    if (stopping_) return;
  }
}

}  // namespace regolith
