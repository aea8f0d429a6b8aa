#pragma once
// Interactable: the base of everything the player can walk up to and use or fight: loose items
// (Pickup), mining spots (PickupMine), loot containers and bodies (LootInventory) and the range
// sensors of creatures. Each watches its distance to the player every frame and, on entering or
// leaving its radius, enters itself into or leaves one of PlayerInteractions' two lists: usable
// things in range, and creatures in range. The lists switch the HUD's use and attack buttons.
#include <vector>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

class CharacterStats;
class Invent;
class PlayerControl;
class PlayerInteractions;

class Interactable : public Behaviour {
 public:
  Ref<PlayerInteractions> player;
  float radius = 2;
  float stopping = 0.5f;
  bool isInRange = false;
  Ref<CharacterStats> stats;     // of a creature; none otherwise
  CallbackList onEnemyHPChange;  // a creature's: after every change of its health
  bool low = true;
  bool closed = false;

  void Start() override;
  void Update() override;  // the range watch
  virtual void SecondUpdate() {}
  virtual void Interact() {}
  virtual void inRange();
};

class Pickup : public Interactable {
 public:
  ItemPtr item;  // scene data: the definition it gives
  void Interact() override;
};

class PickupMine : public Interactable {
 public:
  ItemPtr item;
  int iterations = 3;  // swings left before the yield
  void Interact() override;
};

class LootInventory : public Interactable {
 public:
  std::vector<ItemPtr> items;  // scene data: what the container starts with
  Ref<Invent> invent;
  void Start() override;
  void Interact() override;
  void AddDiscoveredItem(const ItemPtr& itm);
};

class PlayerInteractions : public Behaviour {
 public:
  static inline Ref<PlayerInteractions> instance;

  std::vector<Ref<Interactable>> inters;
  std::vector<Ref<Interactable>> enemies;
  Ref<PlayerControl> pControl;
  // The HUD listens: the use button shows while something usable is in range (true when the
  // first enters, false when the last leaves); the attack button and the canvas's enemy
  // tracking follow the creatures in range.
  Callbacks<bool> onUsableInRange;
  Callbacks<bool> onEnemiesInRange;
  // Runs when a mining spot gives its item (its last swing), whether or not the item found room.
  CallbackList onMined;

  void Awake() override { instance = this; }
  void Start() override;
  void addInteractables(Interactable* inter);
  void removeInteractables(Interactable* inter);
  void AddEnemy(Interactable* enemy);
  void RemoveEnemy(Interactable* enemy);
  const std::vector<Ref<Interactable>>& GetInters() const { return inters; }
  Interactable* FindNearestItemToPlayer() const;
  Interactable* FindNearestEnemy() const;
  void interactWithItem();
};

}  // namespace regolith
