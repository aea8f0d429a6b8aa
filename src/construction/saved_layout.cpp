/*
 * Keeps the stored layout free of repeated keys, both after reading it back and while the home
 * grows. Load cleans the record in memory and rebuilds two key sets that mirror its floor and wall
 * lists. AddFloor and AddWall first check that these sets still match, then extend set and list
 * together. None of the Add methods marks the record as changed, so SaveIfChanged writes nothing
 * until MarkChanged has been called.
 */
#include "construction/saved_layout.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "construction/grid_keys.h"

namespace regolith {

namespace {

// Keeps the first of each key, in order.
size_t DropRepeats(std::vector<Vec3>& keys) {
  std::unordered_set<Vec3, Vec3ExactHash, Vec3ExactEq> seen;
  seen.reserve(keys.size());
  const size_t before = keys.size();
  // insert reports false for a key already seen, so A, B, A becomes A, B and the result is 1.
  std::erase_if(keys, [&seen](const Vec3& k) { return !seen.insert(k).second; });
  return before - keys.size();
}

// A build is repeated when the same piece is built at the same key on the same level again.
struct BuildIdentity {
  // Kind and stair rotation are left out: a wall and a door at the same key and level count as one
  // build, and the earlier entry stays.
  int32_t level;
  std::string piece;
  Vec3 key;
  friend bool operator==(const BuildIdentity& a, const BuildIdentity& b) {
    return a.level == b.level && a.piece == b.piece && ExactEqual(a.key, b.key);
  }
};
struct BuildIdentityHash {
  size_t operator()(const BuildIdentity& b) const {
    return Vec3ExactHash{}(b.key) ^ (std::hash<std::string>{}(b.piece) * 31u) ^ static_cast<size_t>(b.level) * 1000003u;
  }
};

size_t DropRepeatedBuilds(std::vector<HomeBuild>& builds) {
  std::unordered_set<BuildIdentity, BuildIdentityHash> seen;
  seen.reserve(builds.size());
  const size_t before = builds.size();
  std::erase_if(builds, [&seen](const HomeBuild& b) { return !seen.insert({b.level, b.piece, b.key}).second; });
  return before - builds.size();
}

}  // namespace

size_t SavedLayout::Load() {
  SaveHome::Load();
  SaveHome& r = SaveHome::Instance();
  const size_t dropped = DropRepeats(r.v) + DropRepeats(r.w) + DropRepeatedBuilds(r.builds);
  // IndexIfStale compares sizes only and would miss reloaded lists of the same length, so the
  // rebuild is forced here.
  indexed_ = false;
  changed_ = false;
  IndexIfStale();
  return dropped;
}

void SavedLayout::IndexIfStale() {
  const SaveHome& r = SaveHome::Instance();
  if (indexed_ && indexedFloors_ == r.v.size() && indexedWalls_ == r.w.size()) return;
  floors_ = KeySet(r.v.begin(), r.v.end());
  walls_ = KeySet(r.w.begin(), r.w.end());
  indexedFloors_ = r.v.size();
  indexedWalls_ = r.w.size();
  indexed_ = true;
}

bool SavedLayout::AddFloor(const Vec3& key) {
  IndexIfStale();
  return AddKey(floors_, SaveHome::Instance().v, indexedFloors_, key);
}

bool SavedLayout::AddWall(const Vec3& key) {
  IndexIfStale();
  return AddKey(walls_, SaveHome::Instance().w, indexedWalls_, key);
}

bool SavedLayout::AddKey(KeySet& known, std::vector<Vec3>& list, size_t& indexed, const Vec3& key) {
  if (!known.insert(key).second) return false;
  list.push_back(key);
  // The count follows the list; otherwise the next IndexIfStale would rebuild both sets after each
  // added key.
  ++indexed;
  return true;
}

// Nothing is checked for repeats here; repeated builds are dropped by Load.
void SavedLayout::AddBuild(HomeBuild build) { SaveHome::Instance().builds.push_back(std::move(build)); }

void SavedLayout::AddColor(const Color& color) {
  SaveHome::Instance().colors.push_back(Vec3(color.r, color.g, color.b));
}

void SavedLayout::SaveIfChanged() {
  if (!changed_) return;
  changed_ = false;
  SaveHome::Save();
}

}  // namespace regolith
