#pragma once
// SaveHome: the stored layout of the home in "data5.json".
//
// "v" and "w" are the keys of the built floor tiles (x, y, 0) and of the built walls, windows and
// doors (x, y, r), each in building order and without repeats; they store neither levels nor wall
// kinds. Files that hold only these load as before: the keys are rebuilt on the ground level.
//
// "builds" and "colors" are added beside them (readers that do not know them ignore them): every
// build of the home in order, as the tap that made it (level, piece, key, kind, stair rotation),
// and the colours of the buildings in the order they were founded. When "builds" is present it
// wins: the home is rebuilt by replaying it, so it comes back exactly as built.
//
// The record is a static (RecordFile) and survives scene reloads.
#include <string>
#include <vector>

#include "core/math/vec3.h"
#include "core/storage/json_record.h"
#include "core/storage/record_file.h"

namespace regolith {

// One build, as the tap that made it.
struct HomeBuild {
  int32_t level = 0;
  std::string piece;     // "Floor", "Wall", "Stair", "Turret" or "Digger"
  Vec3 key;              // the piece's key (a turret's and the digger's: its cell, r 0)
  std::string kind;      // walls: the wall kind ("Wall", "SmallWindow", "BigWindow", "Door"); else empty
  int32_t rotation = 0;  // the stair rotation chosen when it was built
};
REGOLITH_RECORD(HomeBuild, level, piece, key, kind, rotation)

struct SaveHome : RecordFile<SaveHome> {
  static constexpr const char* kFileName = "data5.json";
  std::vector<Vec3> v;
  std::vector<Vec3> w;
  std::vector<HomeBuild> builds;
  std::vector<Vec3> colors;  // (r, g, b) of each building, in founding order
};
REGOLITH_RECORD(SaveHome, v, w, builds, colors)

}  // namespace regolith
