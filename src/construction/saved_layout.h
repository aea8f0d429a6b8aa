#pragma once
// SavedLayout: the home's side of its stored layout record (SaveHome, "data5.json"). It appends
// floor and wall keys without repeats and build entries in constant time, remembers whether
// anything is left to write, and cleans a record read from a file: repeated entries are dropped
// in one linear pass, so even a file with a hundred thousand repeats loads at once.
//
// The record itself is a static that outlives scenes; the key index here is rebuilt whenever the
// record's lists no longer have the sizes it indexed (after a reload or a Forget).
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "construction/save_home.h"
#include "core/math/color.h"
#include "core/math/vec3.h"

namespace regolith {

class SavedLayout {
 public:
  // Reads the file again; the number of repeated entries left out of the record in memory.
  size_t Load();
  const SaveHome& record() const { return SaveHome::Instance(); }

  // Appends a key that is not there yet; true when it was new.
  bool AddFloor(const Vec3& key);
  bool AddWall(const Vec3& key);
  void AddBuild(HomeBuild build);
  void AddColor(const Color& color);

  void MarkChanged() { changed_ = true; }
  bool changed() const { return changed_; }
  // Writes the record if something changed since the last write.
  void SaveIfChanged();

 private:
  using KeySet = std::unordered_set<Vec3, Vec3ExactHash, Vec3ExactEq>;
  void IndexIfStale();
  static bool AddKey(KeySet& known, std::vector<Vec3>& list, size_t& indexed, const Vec3& key);

  KeySet floors_;
  KeySet walls_;
  size_t indexedFloors_ = 0;
  size_t indexedWalls_ = 0;
  bool indexed_ = false;
  bool changed_ = false;
};

}  // namespace regolith
