#pragma once
// SaveGame: the player's survival values in "data.json": s = (health, oxygen, energy), and
// `first`, true until the game has been played once. PlayerStats::SaveStats writes it and
// PlayerStats::LoadStats reads it back; only the kept carry (player/carry_keeper.h) does either,
// so without it a new scene starts from the stats' defaults. A static record (RecordFile): it
// survives scene reloads.
#include "core/math/vec3.h"
#include "core/storage/json_record.h"
#include "core/storage/record_file.h"

namespace regolith {

struct SaveGame : RecordFile<SaveGame> {
  static constexpr const char* kFileName = "data.json";
  bool first = true;
  Vec3 s{100, 25, 100};
};
REGOLITH_RECORD(SaveGame, first, s)

}  // namespace regolith
