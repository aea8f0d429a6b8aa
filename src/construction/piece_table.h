#pragma once
// PieceTable: one of the home's per-level tables (floor, wall, corner, stair or turret positions),
// keyed by exact grid keys and walked in insertion order. The table owns its pieces. Everyone may
// read it and use the pieces it hands out; only the home's grid (HomeGrid) changes which pieces
// it holds, so the tables, the buildings and the marker lists stay in step.
#include <memory>

#include "construction/ordered_key_map.h"

namespace regolith {

class HomeGrid;

template <class K, class T, class Hash, class Eq>
class PieceTable {
 public:
  using Map = OrderedKeyMap<K, std::unique_ptr<T>, Hash, Eq>;

  // The piece under `key`, or null.
  T* Get(const K& key) const {
    const std::unique_ptr<T>* found = map_.Find(key);
    return found ? found->get() : nullptr;
  }
  bool Contains(const K& key) const { return map_.Contains(key); }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  // Entries (key, owned piece) in insertion order. Walks that may change the table go by copy.
  auto begin() const { return map_.begin(); }
  auto end() const { return map_.end(); }

 private:
  friend class HomeGrid;
  Map map_;
};

}  // namespace regolith
