#pragma once
// CarryKeeper: keeps what the player carries between runs while the setting "keepCarried" is on
// (SettingsValues::keepCarried): the player's slots (the backpack's four extra ones too), the
// equipment worn and in hand, and the survival values (health, oxygen, energy).
//
// It stores them through the records that exist for them: the two slot inventories as
// SaveController1's record under "GameData3" (`items` the player's slots, `items2` the
// equipment's), the survival values as SaveGame's `s` in "data.json", with `first` false. A
// carry is stored exactly when that record holds something and `first` is false, so a
// "data.json" that was missing or kept aside as corrupt drops the carry with it.
//
// Store() is the pause menu's operation, and the keeper runs it itself when the game scene goes
// (its object is the scene's first, so it is torn down while the player and the inventories
// still stand). The first frame restores the carry (after every Start, so the inventories exist
// and the stats have set their own first values). The player's death clears the stored carry,
// so the next run starts empty; with the setting off nothing is stored or restored, and a carry
// stored earlier is dropped when the scene starts. Text under "GameData3" that is not a record
// is kept aside under "GameData3.corrupt-N" and the run starts empty.
#include <string>

#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CarryKeeper : public Behaviour {
 public:
  static inline Ref<CarryKeeper> instance;
  // Where unreadable carry text is kept: the record's key and this, then a number.
  static constexpr const char* kCorruptSuffix = ".corrupt-";

  void Awake() override { instance = this; }
  void Start() override;
  // The scene going (a reload, a scene change, the end of the run): store, or clear after a death.
  void OnDisable() override;

  // Stores what the player carries now, when the setting is on and the player is alive (and
  // the carry of this run has been restored: nothing is stored over it before that).
  void Store();
  // Drops the stored carry.
  static void Clear();

  bool restored() const { return restored_; }

 private:
  void Restore();
  bool PlayerDead() const;

  bool restored_ = false;
};

}  // namespace regolith
