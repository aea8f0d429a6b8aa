// RecordFile: the one-file-per-record pattern. A record derives from RecordFile<Itself>, names its file
// and lists its fields:
//
//   struct SaveHome : RecordFile<SaveHome> {
//     static constexpr const char* kFileName = "data5.json";
//     std::vector<Vec3> v;
//     std::vector<Vec3> w;
//   };
//   REGOLITH_RECORD(SaveHome, v, w)
//
// SaveHome::Instance() is the cached record, loaded from its file on first use; SaveHome::Save()
// queues it for the background writer (FileManager::Save). The cache is a static, not a scene
// object, so it survives scene reloads, and a load after a reload sees the saves still queued.
// The base has only static members, so it adds nothing to what is stored.
#pragma once

#include <optional>

#include "core/storage/file_manager.h"

namespace regolith {

template <class R>
class RecordFile {
 public:
  // The cached record; loaded from its file first if there is none yet.
  static R& Instance() {
    if (!_instance()) Load();
    return *_instance();
  }
  // (Re)reads the file, replacing the cached record.
  static void Load() { _instance() = FileManager::Load<R>(_gameDataFileName); }
  // Queues the cached record for writing (loading it first if there is none); false if the save
  // was refused because the file could not be read this run.
  static bool Save() {
    if (!_instance()) Load();
    return FileManager::Save(_gameDataFileName, *_instance());
  }
  // Drops the cached record; the next Instance() reads the file again.
  static void Forget() { _instance().reset(); }

 protected:
  static const char* const _gameDataFileName;

  // A function-local static rather than a static data member: R is still incomplete while this base
  // is instantiated, and a std::optional<R> member would need it complete.
  static std::optional<R>& _instance() {
    static std::optional<R> instance;
    return instance;
  }
};

// Constant-initialised, so it is usable even from other static initialisers.
template <class R>
const char* const RecordFile<R>::_gameDataFileName = R::kFileName;

}  // namespace regolith
