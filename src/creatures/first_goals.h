#pragma once
// FirstGoals: the newcomer's first goals (take the pick, mine a rock, build a room with a door,
// equip a weapon, survive the first wave) and which of them are done. Each goal ticks from what
// the game already reports, never from a look at the scene each frame:
// - the pick and the weapon from the inventory manager's change notification (the pick in the
//   player's slots, a weapon in the hand slot);
// - the rock from PlayerInteractions::onMined (a mining spot gave its item);
// - the room from HomeConstructor::onBuildingFinished, when a finished building has a door (a
//   stored home restored at start counts: it was built);
// - the wave from the wave spawner: once it sends its first wave, every creature of that wave
//   is followed through its sensor's health notification, and the goal ticks when all are dead
//   or when the next wave sets out with the player alive.
// A ticked goal stays ticked. Done goals and whether the list is hidden are kept in the
// preference store ("goalsDone": the done goals' keys joined by commas; "goalsHidden": "on" or
// "off"), read when the object wakes and stored on every change. Unknown keys in the stored text
// are ignored (one warning), so a damaged value costs at most the goals it no longer names.
//
// Owns nothing but its flags: the spawner, the home and the creatures it follows are the
// scene's. The HUD's list (content/first_goals_ui) listens to onChanged and onGoalDone.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CharacterStats;
class HomeConstructor;
class Interactable;
class TestEnemySpawner;

enum class FirstGoal { PickUpPick, MineRock, BuildRoomWithDoor, EquipWeapon, SurviveFirstWave };
inline constexpr int kFirstGoalCount = 5;

// A goal's stored key and the words the HUD shows for it.
struct FirstGoalInfo {
  FirstGoal goal;
  std::string_view key;
  std::string_view text;
};
// Every goal, in the order the HUD lists them.
const std::array<FirstGoalInfo, kFirstGoalCount>& FirstGoalList();

using FirstGoalFlags = std::array<bool, kFirstGoalCount>;
// The stored text of done goals: their keys in list order, joined by commas.
std::string FirstGoalsText(const FirstGoalFlags& done);
// The done goals a stored text names. Blanks around keys are skipped; a key no goal has is
// ignored and named in `unknown` (comma-joined, as read), which stays empty when all were known.
FirstGoalFlags ParseFirstGoals(std::string_view text, std::string* unknown = nullptr);

class FirstGoals : public Behaviour {
 public:
  static constexpr std::string_view kDoneKey = "goalsDone";
  static constexpr std::string_view kHiddenKey = "goalsHidden";

  static inline Ref<FirstGoals> instance;

  Ref<TestEnemySpawner> waves;  // scene data: the spawner whose first wave is to be survived
  Ref<HomeConstructor> home;    // the home constructor's instance when not set

  Callbacks<FirstGoal> onGoalDone;  // a goal has just ticked (not those read from the store)
  CallbackList onChanged;           // after every tick and every show or hide

  void Awake() override;  // reads the store
  void Start() override;  // subscribes, and ticks what is already true
  void OnDestroy() override;

  bool done(FirstGoal goal) const { return done_[Index(goal)]; }
  bool allDone() const;
  bool hidden() const { return hidden_; }
  // Shows or hides the list (stored). Hiding it once every goal is done dismisses it.
  void SetHidden(bool hide);
  void ToggleHidden() { SetHidden(!hidden_); }
  void Dismiss() { SetHidden(true); }

  // Ticks `goal` (once): stores the done goals and tells the listeners.
  void Tick(FirstGoal goal);

  // The creatures of the first wave still followed (absent once removed).
  const std::vector<Ref<CharacterStats>>& firstWave() const { return firstWave_; }

 private:
  static int Index(FirstGoal goal) { return static_cast<int>(goal); }
  void Store() const;

  void InventoryChanged();
  void Mined();
  void BuildingFinished();
  void WaveSent(int creatures);
  void FollowFirstWave();
  void WaveCreatureHit();
  void StopFollowingWave();

  FirstGoalFlags done_{};
  bool hidden_ = false;
  std::vector<Ref<CharacterStats>> firstWave_;
  std::vector<Ref<Interactable>> waveSensors_;  // whose health notification this follows
};

}  // namespace regolith
