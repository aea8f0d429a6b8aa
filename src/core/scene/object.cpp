/*
 * Hands out table slots to objects and takes them back, reusing freed indexes under a new
 * generation.
 */
#include "core/scene/object.h"

namespace regolith {

Handle HandleTable::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back(HandleEntry{});
  }
  entries_[index].object = object;
  return Handle{index, entries_[index].generation};
}

void HandleTable::Release(Handle handle) {
  // Slot 0 stands for the null handle and is never freed.
  if (handle.index == 0 || handle.index >= entries_.size()) return;
  HandleEntry& e = entries_[handle.index];
  // A stale handle must not free the slot's present owner.
  if (e.generation != handle.generation) return;
  e.object = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;  // never hand out generation 0 after wrap-around
  free_.push_back(handle.index);
}

// Leaves out the reserved slot 0.
size_t HandleTable::LiveCount() { return entries_.size() - 1 - free_.size(); }

}  // namespace regolith
