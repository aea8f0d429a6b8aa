#include "content/state_dump.h"

#include "construction/home_constructor.h"
#include "content/bot_placement.h"
#include "content/legacy_builder.h"
#include "content/pause_dump.h"
#include "content/turret_dump.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/scene/time.h"
#include "creatures/creature_identity.h"
#include "creatures/creature_kinds.h"
#include "creatures/enemy_movement.h"
#include "creatures/first_goals.h"
#include "creatures/first_goals_dump.h"
#include "creatures/spawners_dump.h"
#include "creatures/worm.h"
#include "inventory/canvas_controller.h"
#include "inventory/home_constr_panel.h"
#include "items/inv_manager.h"
#include "items/invent.h"
#include "player/character_stats.h"
#include "player/interactable.h"
#include "player/movement.h"
#include "player/nav_walker.h"
#include "player/player_control.h"

namespace regolith {

namespace {

nlohmann::ordered_json Point(const Vec3& p) { return {p.x, p.y, p.z}; }

// An item as its name, kind, count and the capacity of its stack.
nlohmann::ordered_json ItemJson(const Item& item) {
  return {{"name", item.name},
          {"type", ItemTypeName(item.type)},
          {"count", item.countInSlot},
          {"capacity", item.maxCountInSlot}};
}

// The panel group the main canvas has open ("main", "inventory", "loot", "craft",
// "construction", or "none"), with the split dialog and the older inventory panel when they show.
nlohmann::ordered_json DumpPanels(const CanvasController& canvas) {
  const auto shown = [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); };
  const char* open = "none";
  if (shown(canvas.LootUI))
    open = "loot";
  else if (shown(canvas.equipUI))
    open = "inventory";
  else if (shown(canvas.CraftUI))
    open = "craft";
  else if (canvas.homeConstPanel && canvas.homeConstPanel->gameObject().activeInHierarchy())
    open = "construction";
  else if (shown(canvas.mainUI))
    open = "main";
  return {{"open", open}, {"split", shown(canvas.SplitPanel)}, {"olderInventory", shown(canvas.oldInventoryUI)}};
}

// The player's survival values, stats, weapon, movement mode and what it is using.
void DumpPlayerState(const SceneObject& player, nlohmann::ordered_json& out) {
  if (const auto* stats = player.GetComponent<PlayerStats>()) {
    out["health"] = stats->currentHealth;
    out["oxygen"] = stats->currentOxygen;
    out["energy"] = stats->currentEnergy;
    out["dead"] = stats->dead;
    out["stats"] = {{"damage", stats->damage.GetValue()},
                    {"attackRate", stats->attackRate.GetValue()},
                    {"attackDist", stats->attackDist.GetValue()},
                    {"armor", stats->armor.GetValue()},
                    {"speed", stats->speed.GetValue()}};
    out["weaponNum"] = stats->weaponNum;
  }
  if (const auto* movement = player.GetComponent<Movement>()) out["moveType"] = static_cast<int>(movement->moveType);
  if (const auto* control = player.GetComponent<PlayerControl>())
    out["currentPickup"] = control->currentPickup ? nlohmann::ordered_json(control->currentPickup->gameObject().name)
                                                  : nlohmann::ordered_json();
  if (const auto* control = player.GetComponent<PlayerControl>()) {
    // The combat: the target creature, whether the single-attack posture holds, and how long
    // since the last such attack.
    out["combat"] = {
        {"target", control->enemy ? nlohmann::ordered_json(control->enemy->name) : nlohmann::ordered_json()},
        {"engaged", control->pistolResetter},
        {"timer", control->timer}};
  }
  if (PlayerManager::instance) out["inside"] = PlayerManager::instance->playerInside();
}

const char* KindOf(const Interactable& thing) {
  if (dynamic_cast<const Pickup*>(&thing)) return "pickup";
  if (dynamic_cast<const PickupMine*>(&thing)) return "mine";
  if (dynamic_cast<const LootInventory*>(&thing)) return "loot";
  return "other";
}

// Every interactable: kind, object, what it gives, where it is, whether the player is in range.
nlohmann::ordered_json DumpInteractables(const Scene& scene) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Interactable* thing : scene.FindObjectsOfType<Interactable>()) {
    nlohmann::ordered_json entry = {{"kind", KindOf(*thing)}, {"name", thing->gameObject().name}};
    if (const auto* pickup = dynamic_cast<const Pickup*>(thing); pickup && pickup->item)
      entry["item"] = ItemJson(*pickup->item);
    if (const auto* mine = dynamic_cast<const PickupMine*>(thing)) {
      if (mine->item) entry["item"] = ItemJson(*mine->item);
      entry["iterations"] = mine->iterations;
    }
    if (const auto* loot = dynamic_cast<const LootInventory*>(thing); loot && loot->invent) {
      nlohmann::ordered_json items = nlohmann::ordered_json::array();
      for (const ItemPtr& item : loot->invent->items)
        if (item) items.push_back(ItemJson(*item));
      entry["items"] = items;
    }
    entry["position"] = Point(thing->transform().position());
    entry["inRange"] = thing->isInRange;
    list.push_back(entry);
  }
  return list;
}

// Each inventory the manager shows, as its slots: null for an empty one, else the item's name and
// count.
nlohmann::ordered_json DumpInventories(const InvManager& manager) {
  nlohmann::ordered_json inventories = nlohmann::ordered_json::object();
  const char* const names[] = {"player", "equipment", "loot"};
  for (int number = 0; number < 3; ++number) {
    const Invent* inventory = manager.GetInvent(number);
    if (!inventory) continue;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const ItemPtr& item : inventory->items) slots.push_back(item ? ItemJson(*item) : nlohmann::ordered_json());
    inventories[names[number]] = std::move(slots);
  }
  return inventories;
}

// Every creature (an object naming its kind): what it is, where it is, its health and what it
// is doing. Each kind's behaviour gives its state's name (a worm's: "hidden", "spawned", "dead").
nlohmann::ordered_json DumpCreatures(const Scene& scene) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const CreatureKind* creature : scene.FindObjectsOfType<CreatureKind>()) {
    const SceneObject& o = creature->gameObject();
    nlohmann::ordered_json entry = {
        {"name", o.name}, {"kind", std::string(creature->kind)}, {"position", Point(o.position())}};
    if (const auto* stats = o.GetComponent<CharacterStats>()) {
      entry["health"] = stats->currentHealth;
      entry["dead"] = stats->dead;
    }
    if (const auto* chase = o.GetComponent<ChaseMovement>())
      entry["state"] = ToString(chase->state());
    else if (const auto* worm = o.GetComponent<worm_control>())
      entry["state"] = ToString(worm->state);
    list.push_back(entry);
  }
  return list;
}

}  // namespace

nlohmann::ordered_json DumpGameState(const Scene& scene) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["scene"] = scene.name;
  state["frame"] = Time::frameCount();
  state["time"] = Time::time();
  state["objects"] = scene.objectCount();
  if (const SceneObject* player = scene.FindWithTag("Player")) {
    const Vec3 p = player->position();
    const Vec3 r = player->eulerAngles();  // degrees, each in [0, 360)
    state["player"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}};
    DumpPlayerState(*player, state["player"]);
  }
  state["interactables"] = DumpInteractables(scene);
  state["creatures"] = DumpCreatures(scene);
  if (HomeConstructor::instance) state["home"] = HomeConstructor::instance->DumpState();
  if (InvManager::instance) state["inventories"] = DumpInventories(*InvManager::instance);
  if (CanvasController::instance) state["panels"] = DumpPanels(*CanvasController::instance);
  state["spawners"] = DumpSpawners(scene);
  state["bots"] = DumpBots(scene);
  state["turrets"] = DumpTurrets(scene);
  // The walker test scene: where its character is, where it walks to, and what it feeds its
  // locomotion.
  if (const Agent* walker = scene.FindObjectOfType<Agent>()) {
    nlohmann::ordered_json w = {{"position", Point(walker->transform().position())}};
    if (walker->target) w["target"] = Point(walker->target->position());
    if (walker->placedMarker()) w["marker"] = Point(walker->placedMarker()->position());
    if (const AnimController* anim = walker->animator.get())
      w["parameters"] = {{"Z", anim->GetFloat(walker_anim::kSpeedId)},
                         {"AngularSpeed", anim->GetFloat(walker_anim::kAngularSpeedId)},
                         {"X", anim->GetFloat(walker_anim::kDirectionId)}};
    state["walker"] = w;
  }
  if (auto builder = DumpLegacyBuilder(scene); !builder.is_null()) state["gridBuilder"] = builder;
  if (FirstGoals::instance) state["goals"] = DumpFirstGoals(*FirstGoals::instance);
  state["pause"] = DumpPauseMenu(scene);
  // Headless runs record the sounds that started: how many times each clip played.
  if (auto* audio = scene.GetSystem<AudioSystem>())
    if (auto* recorded = dynamic_cast<RecordingAudioDevice*>(audio->device())) {
      nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
      for (const auto& r : recorded->records()) sounds[r.clip] = sounds.value(r.clip, 0) + 1;
      state["soundsPlayed"] = sounds;
    }
  return state;
}

}  // namespace regolith
