// Records shared by the storage tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math/vec3.h"
#include "core/storage/json_record.h"
#include "core/storage/record_file.h"

namespace regolith::storage_test {

struct Settings {
  bool first = true;
  Vec3 s{100, 25, 100};
};
REGOLITH_RECORD(Settings, first, s)

struct Piece {
  std::string name;
  std::int32_t count = 0;
};
REGOLITH_RECORD(Piece, name, count)

struct Home {
  std::int32_t level = 1;
  float scale = 1.0f;
  std::string title = "home";
  std::vector<Vec3> v;
  std::vector<Piece> pieces;
  std::vector<std::vector<std::int32_t>> grid;
  std::vector<bool> flags;
  Piece favourite{"door", 2};
};
REGOLITH_RECORD(Home, level, scale, title, v, pieces, grid, flags, favourite)

// The shape game records take: one file per record, cached by the RecordFile base.
struct SaveHome : RecordFile<SaveHome> {
  static constexpr const char* kFileName = "data5.json";
  std::vector<Vec3> v;
  std::vector<Vec3> w;
};
REGOLITH_RECORD(SaveHome, v, w)

}  // namespace regolith::storage_test
