/*
 * Turns reports from the inventory, mining, building and the wave spawner into lasting ticks on a
 * fixed list of goals. Awake restores the flags first, so when Start subscribes and replays what
 * has already happened, goals done earlier stay quiet. The handlers decide whether a goal is
 * reached and leave the flag, the storing and the notifying to Tick. Only the wave goal needs
 * state between reports: the stats and sensors of the first wave's creatures, held until the goal
 * ticks or this object is destroyed.
 */
#include "creatures/first_goals.h"

#include "construction/home_constructor.h"
#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/scene/time.h"
#include "core/storage/preference_store.h"
#include "creatures/spawners.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/interactable.h"

namespace regolith {

namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";

// The result is a view into the caller's text, so it lives only as long as that text; all blanks
// give an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// One building must be both isolated and have a door; two buildings with one property each do not
// count. Empty slots are skipped.
bool HasFinishedRoomWithDoor(const HomeConstructor& home) {
  for (const auto& level : home.buildings)
    for (const auto& building : level)
      if (building && building->isolated() && building->hasDoor()) return true;
  return false;
}

// With no manager or no stats the answer is false, so a wave is not credited while the player's
// state is unknown.
bool PlayerAlive() {
  const PlayerManager* manager = PlayerManager::instance.get();
  return manager && manager->pStats && !manager->pStats->dead;
}

}  // namespace

// Entries must stand in enum order, because Tick looks up a goal's text by its enum value. The
// keys are what the store holds: renaming one makes stored progress under the old key unknown.
const std::array<FirstGoalInfo, kFirstGoalCount>& FirstGoalList() {
  static const std::array<FirstGoalInfo, kFirstGoalCount> list = {{
      {FirstGoal::PickUpPick, "pickUpPick", "Pick up the pick"},
      {FirstGoal::MineRock, "mineRock", "Mine a rock"},
      {FirstGoal::BuildRoomWithDoor, "buildRoomWithDoor", "Build a room with a door"},
      {FirstGoal::EquipWeapon, "equipWeapon", "Equip a weapon"},
      {FirstGoal::SurviveFirstWave, "surviveFirstWave", "Survive the first wave"},
  }};
  return list;
}

// With the pick and the weapon done this gives "pickUpPick,equipWeapon"; with nothing done, an
// empty text.
std::string FirstGoalsText(const FirstGoalFlags& done) {
  std::string text;
  for (const FirstGoalInfo& info : FirstGoalList()) {
    if (!done[static_cast<int>(info.goal)]) continue;
    if (!text.empty()) text += ',';
    text += info.key;
  }
  return text;
}

// For example, "mineRock, foo,,mineRock" sets only the MineRock flag and leaves "foo" in
// `unknown`: empty parts are skipped and duplicates do no harm.
FirstGoalFlags ParseFirstGoals(std::string_view text, std::string* unknown) {
  FirstGoalFlags done{};
  if (unknown) unknown->clear();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view part = Trimmed(text.substr(0, comma));
    // The last part has no comma. Adding 1 to npos would wrap to 0 and yield the same text again,
    // so the loop would never end.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (part.empty()) continue;
    bool known = false;
    for (const FirstGoalInfo& info : FirstGoalList())
      if (info.key == part) {
        done[static_cast<int>(info.goal)] = true;
        known = true;
      }
    if (!known && unknown) {
      if (!unknown->empty()) *unknown += ',';
      *unknown += part;
    }
  }
  return done;
}

// --- FirstGoals

void FirstGoals::Awake() {
  instance = this;
  const std::string stored = PreferenceStore::GetString(kDoneKey);
  std::string unknown;
  done_ = ParseFirstGoals(stored, &unknown);
  if (!unknown.empty())
    Log::Warning("First goals: ignored what \"" + std::string(kDoneKey) +
                 "\" names that is no goal: " + PrintableExcerpt(unknown));
  // Any stored text other than exactly "on" leaves the list shown.
  hidden_ = PreferenceStore::GetString(kHiddenKey) == kOn;
}

void FirstGoals::Start() {
  if (!home) home = HomeConstructor::instance;
  if (InvManager::instance) InvManager::instance->OnInvChangedCallback.Add(this, &FirstGoals::InventoryChanged);
  if (PlayerInteractions::instance) PlayerInteractions::instance->onMined.Add(this, &FirstGoals::Mined);
  if (home) home->onBuildingFinished.Add(this, &FirstGoals::BuildingFinished);
  if (waves) waves->onWave.Add(this, &FirstGoals::WaveSent);
  // What happened before this first frame (a home restored, a wave already sent, what the
  // inventories were given) counts as if heard.
  InventoryChanged();
  BuildingFinished();
  // WaveSent goes by the spawner's wave count: at 1 it starts following the wave, at 2 or more it
  // credits survival at once if the player is alive.
  if (waves && waves->wavesSpawned() > 0) WaveSent(static_cast<int>(waves->lastWave().size()));
}

void FirstGoals::OnDestroy() {
  if (InvManager::instance) InvManager::instance->OnInvChangedCallback.Remove(this, &FirstGoals::InventoryChanged);
  if (PlayerInteractions::instance) PlayerInteractions::instance->onMined.Remove(this, &FirstGoals::Mined);
  if (home) home->onBuildingFinished.Remove(this, &FirstGoals::BuildingFinished);
  if (waves) waves->onWave.Remove(this, &FirstGoals::WaveSent);
  StopFollowingWave();
  // Another FirstGoals may have taken over `instance` in its own Awake; that one is left in place.
  if (instance.get() == this) instance.Reset();
}

bool FirstGoals::allDone() const {
  for (bool d : done_)
    if (!d) return false;
  return true;
}

void FirstGoals::SetHidden(bool hide) {
  if (hidden_ == hide) return;
  hidden_ = hide;
  Store();
  onChanged.Invoke();
}

// The flag is set and stored before the listeners run, so a listener that ticks the same goal
// again returns at the first line.
void FirstGoals::Tick(FirstGoal goal) {
  if (done_[Index(goal)]) return;
  done_[Index(goal)] = true;
  // With the frame: scripted runs find when each goal ticked.
  Log::Info("First goal done: " + std::string(FirstGoalList()[Index(goal)].text) + " (frame " +
            std::to_string(Time::frameCount()) + ")");
  Store();
  onGoalDone.Invoke(goal);
  onChanged.Invoke();
}

void FirstGoals::Store() const {
  PreferenceStore::SetString(kDoneKey, FirstGoalsText(done_));
  PreferenceStore::SetString(kHiddenKey, hidden_ ? kOn : kOff);
  PreferenceStore::Save();
}

// --- what ticks them

void FirstGoals::InventoryChanged() {
  const InvManager* manager = InvManager::instance.get();
  if (!manager) return;
  if (!done(FirstGoal::PickUpPick) && manager->HasPickInBackpack()) Tick(FirstGoal::PickUpPick);
  if (!done(FirstGoal::EquipWeapon) && manager->GetCurrentWeapon()) Tick(FirstGoal::EquipWeapon);
}

void FirstGoals::Mined() { Tick(FirstGoal::MineRock); }

void FirstGoals::BuildingFinished() {
  if (!done(FirstGoal::BuildRoomWithDoor) && home && HasFinishedRoomWithDoor(*home)) Tick(FirstGoal::BuildRoomWithDoor);
}

// If the player is dead when a later wave sets out, nothing changes: the first wave is still
// followed, and the next wave asks again.
void FirstGoals::WaveSent(int /*creatures*/) {
  if (done(FirstGoal::SurviveFirstWave) || !waves) return;
  if (waves->wavesSpawned() == 1) {
    FollowFirstWave();
    return;
  }
  // The next wave sets out: the first is survived if the player still stands. (A death reloads
  // the scene, whose spawner then sends its first wave again.)
  if (PlayerAlive()) {
    StopFollowingWave();
    Tick(FirstGoal::SurviveFirstWave);
  }
}

// Earlier subscriptions are dropped first, so the lists hold one wave only. A creature without a
// sensor sends no report here but must still be dead for the goal to tick.
void FirstGoals::FollowFirstWave() {
  StopFollowingWave();
  for (const Ref<SceneObject>& creature : waves->lastWave()) {
    if (!creature) continue;
    auto* stats = creature->GetComponent<CharacterStats>();
    if (!stats) continue;
    firstWave_.push_back(stats);
    // The damage step tells every listener of a sensor on the hit creature's object.
    if (auto* sensor = creature->GetComponent<Interactable>()) {
      sensor->onEnemyHPChange.Add(this, &FirstGoals::WaveCreatureHit);
      waveSensors_.push_back(sensor);
    }
  }
  // A wave of nothing is no wave to survive: the next one counts.
  if (!firstWave_.empty()) WaveCreatureHit();
}

void FirstGoals::WaveCreatureHit() {
  // With nothing followed, the loop below would find nobody alive and tick the goal wrongly.
  if (firstWave_.empty()) return;
  for (const Ref<CharacterStats>& stats : firstWave_)
    if (stats && !stats->dead) return;
  // A creature whose stats are gone from the scene counts as dead, so removing a body cannot block
  // the goal.
  StopFollowingWave();
  Tick(FirstGoal::SurviveFirstWave);
}

void FirstGoals::StopFollowingWave() {
  for (const Ref<Interactable>& sensor : waveSensors_)
    if (sensor) sensor->onEnemyHPChange.Remove(this, &FirstGoals::WaveCreatureHit);
  waveSensors_.clear();
  firstWave_.clear();
}

}  // namespace regolith
