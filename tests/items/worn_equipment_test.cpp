// What the player wears shows on its model: WornEquipment follows the equipment inventory, and
// the older path (EquipmentManager with the older single Inventory) wears one item per kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/render/mesh_renderer.h"
#include "items/equipment_manager.h"
#include "items/inventory.h"
#include "items/worn_equipment.h"
#include "items_fixture.h"

namespace regolith {
namespace {

using namespace items_test;

// The table is indexed by equipment slot, and each entry lists paths from the model down to its
// parts. Legs names two parts, so one item is shown twice. Body gets no entry here; the test for a
// missing part fills it in itself.
WearParts TestParts() {
  WearParts parts;
  parts[static_cast<size_t>(EquipmentSlot::Head)] = {"Body/Head"};
  parts[static_cast<size_t>(EquipmentSlot::Legs)] = {"LegL", "LegR"};
  parts[static_cast<size_t>(EquipmentSlot::Back)] = {"Body/Pack"};
  parts[static_cast<size_t>(EquipmentSlot::Weap)] = {"Body/Hand"};
  return parts;
}

// The mesh is named after its item, "Helmet" giving "HelmetMesh", so the tests can tell from the
// mesh names alone which item a part shows.
std::shared_ptr<Equipment> Wearable(const std::string& name, EquipmentSlot kind) {
  auto item = Gear(name, kind);
  item->mesh = Mesh::Create(name + "Mesh");
  return item;
}

// The model's parts, a mesh renderer shown on a part, and the item it shows.
class WearingScene : public ManagerScene {
 protected:
  // Runs inside the fixture's scene builder, after the manager has been created and before the
  // first frame. The objects must match the paths in TestParts: Head, Pack and Hand sit under
  // Body, while LegL and LegR hang directly from the model.
  void BuildMore(Scene& s) override {
    model = s.CreateObject("Model");
    SceneObject* body = s.CreateObject("Body", model);
    for (const char* part : {"Head", "Pack", "Hand"}) s.CreateObject(part, body);
    s.CreateObject("LegL", model);
    s.CreateObject("LegR", model);
    worn = model->AddComponent<WornEquipment>();
    worn->wearParts = TestParts();
  }
  // The meshes shown under a part, by name.
  std::vector<std::string> MeshesOn(const char* path) const {
    // Only direct children of the part are looked at, and those without a mesh renderer are passed
    // over. The path must name an existing part, because the result of FindChild is used directly.
    std::vector<std::string> names;
    for (SceneObject* child : model->FindChild(path)->children())
      if (auto* renderer = child->GetComponent<MeshRenderer>()) names.push_back(renderer->mesh->name);
    return names;
  }
  SceneObject* model = nullptr;
  WornEquipment* worn = nullptr;
};

TEST_F(WearingScene, ShowsWhatTheEquipmentSlotsHoldAndRemovesWhatIsTakenOff) {
  const auto helmet = Wearable("Helmet", EquipmentSlot::Head);
  const auto greaves = Wearable("Greaves", EquipmentSlot::Legs);
  const auto pistol = Wearable("Pistol", EquipmentSlot::Weap);
  const auto sword = Wearable("Sword", EquipmentSlot::Weap);
  // The slots are written directly, which tells nobody; WornEquipment hears of all four items
  // through the single FireChanged below.
  equipment().items[0] = helmet;
  equipment().items[kWeaponSlot] = pistol;
  equipment().items[3] = greaves;
  equipment().items[kFastSlot] = sword;  // the quick weapon is not in hand
  manager->FireChanged();

  // No frame is run before these checks, so new meshes must already be in place when FireChanged
  // returns.
  EXPECT_EQ(MeshesOn("Body/Head"), std::vector<std::string>{"HelmetMesh"});
  EXPECT_EQ(MeshesOn("LegL"), std::vector<std::string>{"GreavesMesh"});
  EXPECT_EQ(MeshesOn("LegR"), std::vector<std::string>{"GreavesMesh"});
  EXPECT_EQ(MeshesOn("Body/Hand"), std::vector<std::string>{"PistolMesh"});
  EXPECT_TRUE(MeshesOn("Body/Pack").empty());

  // A change elsewhere leaves what is shown alone.
  const std::vector<Ref<SceneObject>> shownHelmet = worn->shownObjects(EquipmentSlot::Head);
  player().items[0] = Single("Metall");
  manager->FireChanged();
  // Comparing the references, not the mesh names, proves that the helmet object is the same one
  // and was not removed and built again.
  EXPECT_EQ(worn->shownObjects(EquipmentSlot::Head), shownHelmet);

  // The quick button trades the weapons; the helmet comes off.
  equipment().SwitchItems(kFastSlot, kWeaponSlot, kEquipmentInventory, kEquipmentInventory);
  equipment().items[0] = nullptr;
  manager->FireChanged();
  // What was taken off is checked only after a frame has run, unlike the additions above, which
  // are checked at once.
  Step();
  EXPECT_EQ(MeshesOn("Body/Hand"), std::vector<std::string>{"SwordMesh"});
  EXPECT_TRUE(MeshesOn("Body/Head").empty());
  EXPECT_EQ(worn->shown(EquipmentSlot::Head), nullptr);
  EXPECT_EQ(MeshesOn("LegL"), std::vector<std::string>{"GreavesMesh"});
}

TEST_F(WearingScene, AMissingPartIsToldAndSkipped) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // The model has a Body but no Torso beneath it, so this path leads nowhere. As it is the only
  // part listed for the slot, the vest ends up with no shown object at all.
  worn->wearParts[static_cast<size_t>(EquipmentSlot::Body)] = {"Body/Torso"};
  equipment().items[2] = Wearable("Vest", EquipmentSlot::Body);
  manager->FireChanged();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "No part \"Body/Torso\" on \"Model\""));
  EXPECT_TRUE(worn->shownObjects(EquipmentSlot::Body).empty());
}

// The older path.
class OlderPathScene : public WearingScene {
 protected:
  // The base version has to run first, since it creates the model that targetMesh is set to.
  void BuildMore(Scene& s) override {
    WearingScene::BuildMore(s);
    SceneObject* holder = s.CreateObject("OlderInventory");
    inventory = holder->AddComponent<Inventory>();
    equip = holder->AddComponent<EquipmentManager>();
    equip->targetMesh = model;
    equip->wearParts = TestParts();
    equip->onEquipmentChange.Add(this, &OlderPathScene::Changed);
    equip->OnEquipChangedCallback.Add(this, &OlderPathScene::Told);
  }
  // Either item may be null: putting on a first helmet gives "Helmet for none", and taking it off
  // gives "none for Helmet".
  void Changed(Equipment* newItem, Equipment* oldItem) {
    changes.push_back(std::string(newItem ? newItem->name : "none") + " for " + (oldItem ? oldItem->name : "none"));
  }
  void Told() { ++told; }

  Inventory* inventory = nullptr;
  EquipmentManager* equip = nullptr;
  std::vector<std::string> changes;
  int told = 0;
};

TEST_F(OlderPathScene, EquipTakesOffWhatWasWornIntoTheOlderInventory) {
  const auto first = Wearable("Helmet", EquipmentSlot::Head);
  const auto second = Wearable("Visor", EquipmentSlot::Head);
  ASSERT_TRUE(equip->Equip(first));
  // Wearing the first helmet was itself told, so the record is emptied to leave only what the
  // exchange tells.
  changes.clear();
  told = 0;

  ASSERT_TRUE(equip->Equip(second));
  Step();
  // Taking off tells its own change, then the exchange is told once.
  EXPECT_EQ(changes, (std::vector<std::string>{"none for Helmet", "Visor for Helmet"}));
  EXPECT_EQ(told, 2);
  EXPECT_EQ(equip->currentEquipment[static_cast<size_t>(EquipmentSlot::Head)], second);
  EXPECT_EQ(MeshesOn("Body/Head"), std::vector<std::string>{"VisorMesh"});
  // The older inventory was empty, so the helmet that was taken off lands in its first place.
  EXPECT_EQ(inventory->items[0], first);

  told = 0;
  // Taking off from an empty slot returns null, yet OnEquipChangedCallback is still told once.
  EXPECT_EQ(equip->Unequip(static_cast<int>(EquipmentSlot::Legs)), nullptr);
  EXPECT_EQ(told, 1);
}

TEST_F(OlderPathScene, UseWearsTheVeryItemAndItLeavesTheOlderInventory) {
  // Despite its name this item goes on the head, so it competes with OldBoots for the same slot.
  const auto boots = Wearable("Boots", EquipmentSlot::Head);
  ASSERT_TRUE(inventory->Add(boots));
  const auto older = Wearable("OldBoots", EquipmentSlot::Head);
  equip->Equip(older);
  // The older inventory is full: what was worn still finds the place the used item leaves.
  while (inventory->Add(Single("Filler"))) {
  }
  // The inventory now holds the boots and fillers with no free place. The boots must leave it
  // before OldBoots is put back, otherwise there would be no room and the exchange would be
  // refused.
  boots->Use();
  EXPECT_EQ(equip->currentEquipment[static_cast<size_t>(EquipmentSlot::Head)], boots);
  // Counting matters as much as finding: the item taken off must be held exactly once, neither
  // lost nor doubled.
  int held = 0;
  for (const ItemPtr& item : inventory->items) {
    EXPECT_NE(item, boots);
    held += item == older;
  }
  EXPECT_EQ(held, 1);
}

TEST_F(OlderPathScene, WhatTheOlderInventoryCannotTakeStaysWorn) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  const auto first = Wearable("Helmet", EquipmentSlot::Head);
  equip->Equip(first);
  // The helmet is already worn when the fillers go in, so no place is kept for it. Equip must then
  // return false and leave the slot as it was, so that the helmet is not lost.
  while (inventory->Add(Single("Filler"))) {
  }
  EXPECT_FALSE(equip->Equip(Wearable("Visor", EquipmentSlot::Head)));
  EXPECT_EQ(equip->currentEquipment[static_cast<size_t>(EquipmentSlot::Head)], first);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "No room in the inventory for \"Helmet\""));
}

TEST_F(OlderPathScene, TheOlderInventoryHoldsSixteenReferencesAndClosesGaps) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  ASSERT_EQ(inventory->items.size(), 16u);
  auto usable = Single("Bots");
  usable->isUsable = true;
  // The list is still empty, so this refusal is due to isUsable and not to a lack of room.
  EXPECT_FALSE(inventory->Add(usable));
  std::vector<ItemPtr> added;
  for (int i = 0; i < 16; ++i) {
    added.push_back(Single("Item" + std::to_string(i)));
    ASSERT_TRUE(inventory->Add(added.back()));
  }
  EXPECT_FALSE(inventory->Add(Single("OneTooMany")));
  // Removal shortens the list instead of leaving a hole: with entry 3 gone, the former entry 4
  // moves to index 3 and 15 remain. Add must therefore go by the limit of 16 and not only look for
  // an empty place.
  added[3]->RemoveFromInventory();
  EXPECT_EQ(inventory->items.size(), 15u);
  EXPECT_EQ(inventory->items[3], added[4]);
  EXPECT_TRUE(inventory->Add(Single("Again")));  // the room the removal left

  SceneObject* second = scene.CreateObject("Second");
  // A second inventory only causes a warning; instance goes on pointing at the first.
  second->AddComponent<Inventory>();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "More than one inventory found"));
  EXPECT_EQ(Inventory::instance.get(), inventory);
}

}  // namespace
}  // namespace regolith
