// Test support for the item model: small item definitions made by hand, slot lists written as
// text ("Metall 8/10, -, Oil 3/10") so a table row reads like the inventory it describes, and a
// scene holding an inventory manager whose first frame has run (the three inventories exist).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"

namespace regolith::items_test {

inline ItemPtr Stack(const std::string& name, ItemType type, int count, int capacity) {
  auto item = std::make_shared<Item>();
  item->name = name;
  item->type = type;
  item->countInSlot = count;
  item->maxCountInSlot = capacity;
  return item;
}
inline ItemPtr Metall(int count, int capacity = 10) { return Stack("Metall", ItemType::Metall, count, capacity); }
inline ItemPtr Oil(int count, int capacity = 10) { return Stack("Oil", ItemType::Oil, count, capacity); }
inline ItemPtr Single(const std::string& name) { return Stack(name, ItemType::Food, 1, 1); }

inline std::shared_ptr<Equipment> Gear(const std::string& name, EquipmentSlot kind,
                                       WeaponAttackType attack = WeaponAttackType::None) {
  auto item = std::make_shared<Equipment>();
  item->name = name;
  item->equipSlot = kind;
  item->attackType = attack;
  return item;
}
inline std::shared_ptr<Equipment> Backpack() { return Gear("Backpack", EquipmentSlot::Back); }

// "Metall 8/10" for a stack, "-" for an empty slot, joined by ", ".
inline std::string Describe(const std::vector<ItemPtr>& slots) {
  std::string text;
  for (const ItemPtr& item : slots) {
    if (!text.empty()) text += ", ";
    text +=
        item ? item->name + " " + std::to_string(item->countInSlot) + "/" + std::to_string(item->maxCountInSlot) : "-";
  }
  return text;
}

// A grid of the interface as the manager drives it: what it was told, in order.
class FakeGrid : public InventoryGrid {
 public:
  std::vector<std::string> calls;
  void SetNum(int number) override { calls.push_back("SetNum " + std::to_string(number)); }
  void activateBackpackSlots(bool act) override { calls.push_back(act ? "backpack on" : "backpack off"); }
};

// A scene with an "Inventory" object carrying the manager, after its first frame.
class ManagerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene.SetBuilder([this](Scene& s) {
      manager = s.CreateObject("Inventory")->AddComponent<InvManager>();
      manager->playerInvs = &playerGrid;
      manager->EquipInvs = &equipGrid;
      manager->lootInvs = &lootGrid;
      BuildMore(s);
    });
    scene.Load();
    manager->OnInvChangedCallback.Add(&CountChange);
    changes() = 0;
    Step();
  }
  virtual void BuildMore(Scene&) {}

  void Step() { scene.Step(1.0f / 60); }
  Invent& player() const { return *manager->GetInvent(kPlayerInventory); }
  Invent& equipment() const { return *manager->GetInvent(kEquipmentInventory); }
  Invent& loot() const { return *manager->GetInvent(kLootInventory); }
  // Fills every empty slot of the player inventory with a different single item.
  void FillPlayer() {
    for (ItemPtr& slot : player().items)
      if (!slot) slot = Single("Filler");
  }

  static int& changes() {
    static int count = 0;
    return count;
  }
  static void CountChange() { ++changes(); }

  Scene scene;
  InvManager* manager = nullptr;
  FakeGrid playerGrid, equipGrid, lootGrid;
};

}  // namespace regolith::items_test
