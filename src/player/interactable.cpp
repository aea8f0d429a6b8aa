#include "player/interactable.h"

#include <algorithm>

#include "core/log/log.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/player_control.h"

namespace regolith {

namespace {

// Inside this distance the thing most nearly in front of the player wins over the nearest one.
constexpr float kCloseDistance = 0.7f;
// The start values of the nearest-thing search: farther than this, the first entry stays chosen.
constexpr float kSearchDistance = 20;
constexpr float kSearchAngle = 360;

}  // namespace

// --- Interactable

void Interactable::Start() {
  player = PlayerInteractions::instance;
  stats = GetComponent<CharacterStats>();
}

void Interactable::Update() {
  SecondUpdate();
  if (!player) return;
  const float d = Vec3::Distance(player->transform().position(), transform().position());
  if (d < radius && !isInRange) {
    isInRange = true;
    inRange();
  } else if (d >= radius && isInRange) {
    isInRange = false;
    inRange();
  }
}

void Interactable::inRange() {
  if (!player) return;
  if (isInRange)
    player->addInteractables(this);
  else
    player->removeInteractables(this);
}

// --- Pickup

void Pickup::Interact() {
  Interactable::Interact();
  InvManager* manager = InvManager::instance.get();
  if (!item || !manager) return;
  // A stack only partly taken (the inventory ran out of room half-way) leaves the rest here.
  int left = 0;
  if (!manager->AddToInventory(item.get(), kPlayerInventory, &left) && left > 0) {
    item->countInSlot = left;
    return;
  }
  if (player) player->removeInteractables(this);
  scene().Destroy(&gameObject());
}

// --- PickupMine

void PickupMine::Interact() {
  Interactable::Interact();
  iterations -= 1;
  if (iterations >= 0) return;
  // A yield refused by a full inventory is lost: the spot is spent either way.
  if (InvManager::instance && item) InvManager::instance->AddToInventory(item, kPlayerInventory);
  if (player) {
    player->removeInteractables(this);
    player->onMined.Invoke();
  }
  scene().Destroy(&gameObject());
}

// --- LootInventory

void LootInventory::Start() {
  // Unlike the base, a container has no creature stats to look up.
  player = PlayerInteractions::instance;
  invent = gameObject().AddComponent<Invent>();
  invent->Init(kLootSlots);
  for (const ItemPtr& entry : items)
    if (entry) invent->Add(entry);  // a clone; what finds no room is dropped
}

void LootInventory::Interact() {
  Interactable::Interact();
  if (InvManager::instance && invent) InvManager::instance->OpenLoot(*invent);
}

void LootInventory::AddDiscoveredItem(const ItemPtr& itm) {
  if (invent) invent->Add(itm);
}

// --- PlayerInteractions

void PlayerInteractions::Start() { pControl = PlayerControl::instance; }

void PlayerInteractions::addInteractables(Interactable* inter) {
  // Things removed from the scene while in range left no word: they count as gone, so the
  // first one in after them still tells the HUD.
  std::erase_if(inters, [](const Ref<Interactable>& e) { return !e; });
  if (inters.empty()) onUsableInRange.Invoke(true);
  inters.push_back(inter);  // no test for duplicates: each entry into the radius adds once
}

void PlayerInteractions::removeInteractables(Interactable* inter) {
  auto it =
      std::find_if(inters.begin(), inters.end(), [inter](const Ref<Interactable>& e) { return e.get() == inter; });
  if (it != inters.end()) inters.erase(it);
  // Things removed from the scene without leaving the list count as gone.
  std::erase_if(inters, [](const Ref<Interactable>& e) { return !e; });
  if (inters.empty()) onUsableInRange.Invoke(false);
}

void PlayerInteractions::AddEnemy(Interactable* enemy) {
  std::erase_if(enemies, [](const Ref<Interactable>& e) { return !e; });
  if (enemies.empty()) onEnemiesInRange.Invoke(true);
  enemies.push_back(enemy);
}

void PlayerInteractions::RemoveEnemy(Interactable* enemy) {
  auto it =
      std::find_if(enemies.begin(), enemies.end(), [enemy](const Ref<Interactable>& e) { return e.get() == enemy; });
  if (it != enemies.end()) enemies.erase(it);
  std::erase_if(enemies, [](const Ref<Interactable>& e) { return !e; });
  // Also when `enemy` was not listed: the attack button goes inactive again.
  if (enemies.empty()) onEnemiesInRange.Invoke(false);
}

Interactable* PlayerInteractions::FindNearestItemToPlayer() const {
  Interactable* answer = nullptr;
  float bestDist = kSearchDistance;
  float bestAngle = kSearchAngle;
  const Vec3 here = transform().position();
  const Vec3 ahead = transform().forward();
  for (const Ref<Interactable>& entry : inters) {
    Interactable* thing = entry.get();
    if (!thing) continue;
    if (!answer) answer = thing;  // the first entry is the answer unless something beats it
    const Vec3 there = thing->transform().position();
    const float d = Vec3::Distance(here, there);
    if (d < bestDist) {
      bestDist = d;
      if (d > kCloseDistance) answer = thing;
    }
    if (d < kCloseDistance) {
      const float a = Vec3::Angle(ahead, there - here);
      if (a < bestAngle) {
        bestAngle = a;
        answer = thing;
      }
    }
  }
  return answer;
}

Interactable* PlayerInteractions::FindNearestEnemy() const {
  Interactable* answer = nullptr;
  float bestDist = 0;
  const Vec3 here = transform().position();
  for (const Ref<Interactable>& entry : enemies) {
    Interactable* enemy = entry.get();
    if (!enemy) continue;
    const float d = Vec3::Distance(here, enemy->transform().position());
    if (!answer) {
      answer = enemy;  // whatever its state
      bestDist = d;
      continue;
    }
    const bool dead = enemy->stats && enemy->stats->dead;
    if (!dead && d < bestDist) {
      answer = enemy;
      bestDist = d;
    }
  }
  return answer;
}

}  // namespace regolith
