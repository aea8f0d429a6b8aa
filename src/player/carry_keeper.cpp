#include "player/carry_keeper.h"

#include <string>
#include <utility>
#include <vector>

#include "core/log/log.h"
#include "core/storage/preference_store.h"
#include "items/backpack_rule.h"
#include "items/inv_manager.h"
#include "persistence/game_settings.h"
#include "persistence/save_controller1.h"
#include "persistence/save_game.h"
#include "persistence/save_inv.h"
#include "player/character_stats.h"

namespace regolith {

namespace {

PlayerStats* ThePlayersStats() { return PlayerManager::instance ? PlayerManager::instance->pStats.get() : nullptr; }

int ItemsIn(const std::vector<ItemPtr>& slots) {
  int count = 0;
  for (const ItemPtr& item : slots)
    if (item) ++count;
  return count;
}

// A decoded slot list made as long as the inventory it goes into. Items past its end (a record
// edited by hand, or written with a backpack the equipment no longer holds) are dropped, said once.
void FitSlots(std::vector<ItemPtr>& slots, int count, const char* inventory) {
  const size_t wanted = static_cast<size_t>(count);
  int dropped = 0;
  for (size_t i = wanted; i < slots.size(); ++i)
    if (slots[i]) ++dropped;
  if (dropped > 0)
    Log::Warning("The kept " + std::string(inventory) + " has " + std::to_string(dropped) + " item(s) beyond its " +
                 std::to_string(count) + " slots; they are left out");
  slots.resize(wanted);
}

// Unreadable carry text under the record's key goes to the next free "<key>.corrupt-N".
std::string KeepAside(const std::string& text) {
  const std::string base = std::string(SaveController1::kKey) + CarryKeeper::kCorruptSuffix;
  int n = 1;
  while (PreferenceStore::HasKey(base + std::to_string(n))) ++n;
  const std::string aside = base + std::to_string(n);
  PreferenceStore::SetString(aside, text);
  return aside;
}

}  // namespace

void CarryKeeper::Start() {
  // After every Start of the first frame: the inventories exist and the stats have set theirs.
  Invoke(0, [this] { Restore(); });
}

void CarryKeeper::OnDisable() {
  if (PlayerDead()) {
    Clear();
    Log::Info("The player died: what it carried is not kept");
    return;
  }
  Store();
}

bool CarryKeeper::PlayerDead() const {
  const PlayerStats* stats = ThePlayersStats();
  return stats && (stats->dead || stats->currentHealth <= 0);
}

void CarryKeeper::Restore() {
  restored_ = true;
  SaveController1* saved = SaveController1::instance.get();
  InvManager* inventories = InvManager::instance.get();
  if (!saved || !inventories) return;
  // Text the controller could not read leaves it without a record (it logged why): kept aside
  // whatever the setting, since the controller's next store replaces it.
  const std::string text = PreferenceStore::GetString(SaveController1::kKey);
  if (!text.empty() && !saved->saveData) {
    const std::string aside = KeepAside(text);
    Log::Error("Could not restore what the player carried: the text under \"" + std::string(SaveController1::kKey) +
               "\" is not a record. Kept it as \"" + aside + "\"; starting empty.");
    StoreSaveInv(SaveController1::kKey, SaveInvText(std::nullopt));
    return;
  }
  if (!saved->saveData) return;  // nothing kept
  if (!GameSettings::Load().keepCarried) {
    Log::Info("Keeping what the player carries is off: what was kept earlier is dropped");
    Clear();
    return;
  }
  if (SaveGame::Instance().first) {
    Log::Error(std::string("Could not restore what the player carried: its survival values in \"") +
               SaveGame::kFileName + "\" are missing (or the file was kept aside); starting empty.");
    Clear();
    return;
  }
  Invent* player = inventories->GetInvent(kPlayerInventory);
  Invent* worn = inventories->GetInvent(kEquipmentInventory);
  PlayerStats* stats = ThePlayersStats();
  if (!player || !worn || !stats) return;

  std::vector<ItemPtr> equipment = saved->GetItems2();
  FitSlots(equipment, worn->slotCount(), "equipment");
  bool backpack = false;
  for (const ItemPtr& item : equipment) backpack = backpack || IsBackpack(item.get());
  worn->InitLoading(std::move(equipment));
  // The backpack's extra slots first, so what was kept in them has its place.
  inventories->SetBackpack(backpack);
  std::vector<ItemPtr> slots = saved->GetItems();
  FitSlots(slots, player->slotCount(), "inventory");
  player->InitLoading(std::move(slots));
  inventories->FireChanged();  // the equipment is worn, the screens and the HUD follow
  stats->LoadStats();
  Log::Info("Restored what the player carried: " + std::to_string(ItemsIn(player->items)) + " in the inventory, " +
            std::to_string(ItemsIn(worn->items)) + " worn");
}

void CarryKeeper::Store() {
  if (!restored_ || PlayerDead() || !GameSettings::Load().keepCarried) return;
  SaveController1* saved = SaveController1::instance.get();
  const InvManager* inventories = InvManager::instance.get();
  PlayerStats* stats = ThePlayersStats();
  const Invent* player = inventories ? inventories->GetInvent(kPlayerInventory) : nullptr;
  const Invent* worn = inventories ? inventories->GetInvent(kEquipmentInventory) : nullptr;
  if (!saved || !player || !worn || !stats) return;
  saved->SetItems(player->items);
  saved->SetItems2(worn->items);
  SaveGame::Instance().first = false;
  stats->SaveStats();
  Log::Info("Kept what the player carries: " + std::to_string(ItemsIn(player->items)) + " in the inventory, " +
            std::to_string(ItemsIn(worn->items)) + " worn");
}

void CarryKeeper::Clear() {
  SaveController1* saved = SaveController1::instance.get();
  // Nothing kept, nothing to write (a run with the setting off writes nothing).
  if (saved ? !saved->saveData : PreferenceStore::GetString(SaveController1::kKey).empty()) return;
  if (saved)
    saved->ClearData();
  else
    StoreSaveInv(SaveController1::kKey, SaveInvText(std::nullopt));
  SaveGame::Instance().s = SaveGame{}.s;
  SaveGame::Save();
}

}  // namespace regolith
