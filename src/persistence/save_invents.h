#pragma once
// SaveInvents: the record "data20.json" of eight vectors, inv0 to inv7. Nothing in the game fills
// or reads them yet; the file name and the field names are fixed so that the file stays readable
// when something does. A static record (RecordFile), loaded on first use and written only by an
// explicit Save().
#include "core/math/vec3.h"
#include "core/storage/json_record.h"
#include "core/storage/record_file.h"

namespace regolith {

struct SaveInvents : RecordFile<SaveInvents> {
  static constexpr const char* kFileName = "data20.json";
  Vec3 inv0, inv1, inv2, inv3, inv4, inv5, inv6, inv7;
};
REGOLITH_RECORD(SaveInvents, inv0, inv1, inv2, inv3, inv4, inv5, inv6, inv7)

}  // namespace regolith
