#pragma once
// OrderedKeyMap: a map that iterates in insertion order, so every walk over the home's tables
// (markers, visibility, dumps) is deterministic and follows building order. Values live in a
// vector of (key, value) pairs with a hash index beside it. Replacing a key's value keeps its
// place; erasing shifts the later entries down (the tables hold tens to hundreds of entries).
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace regolith {

template <class K, class V, class Hash, class Eq>
class OrderedKeyMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return index_.find(key) != index_.end(); }

  // The value under `key`, or a default value.
  V Get(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? V{} : entries_[it->second].second;
  }
  // The value under `key` in place, or null.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Insert or replace.
  void Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  bool Erase(const K& key) {
    V dropped;
    return Take(key, dropped);
  }
  // Moves the value under `key` out into `out` and erases the entry; false when there is none.
  bool Take(const K& key, V& out) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    out = std::move(entries_[at].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Entries in insertion order. Walks that may change the map should go by index.
  const std::vector<Entry>& entries() const { return entries_; }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t, Hash, Eq> index_;
};

}  // namespace regolith
