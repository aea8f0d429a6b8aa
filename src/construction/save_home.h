#pragma once
// SaveHome: the stored layout of the home in "data5.json": the keys of the built floor tiles
// (x, y, 0) and of the built walls, windows and doors (x, y, r), each in building order and
// without repeats. Neither the level of a key nor the kind of a wall is stored. The record is
// a static (RecordFile) and survives scene reloads.
#include <vector>

#include "core/math/vec3.h"
#include "core/storage/json_record.h"
#include "core/storage/record_file.h"

namespace regolith {

struct SaveHome : RecordFile<SaveHome> {
  static constexpr const char* kFileName = "data5.json";
  std::vector<Vec3> v;
  std::vector<Vec3> w;
};
REGOLITH_RECORD(SaveHome, v, w)

}  // namespace regolith
