// The inventory side of the real game scene: the manager's inventories, the stores numbered by
// the catalogue, what the player wears showing on the astronaut, and the inventories in the
// state dump.
#include <gtest/gtest.h>

#include <memory>

#include "app/engine_setup.h"
#include "construction/save_home.h"
#include "content/item_catalogue.h"
#include "content/scenes.h"
#include "content/state_dump.h"
#include "core/log/capture_sink.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/time.h"
#include "items/equipment_manager.h"
#include "items/inv_manager.h"
#include "items/inventory.h"
#include "persistence/game_data_controller.h"
#include "persistence/save_controller1.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

// Every test starts from its own headless scene, loaded by BuildGameScene and stepped two frames
// before manager and model are looked up. A test puts items into an Invent, either straight into
// its slots or through the manager, and reads the outcome from the astronaut's child objects or
// from the dump. After writing slots directly it must call FireChanged and step a frame before
// looking at the astronaut. The singletons, the clock and SaveHome outlive a single test, so SetUp
// puts the last two back to a known state before the scene exists.
class GameInventoryTest : public TempDataFolder {
 protected:
  // Log capture begins before the scene is built, so messages from loading can be searched too.
  // The builder has to be set before Load, which uses it.
  void SetUp() override {
    TempDataFolder::SetUp();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    SaveHome::Forget();
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder(BuildGameScene);
    scene->Load();
    Step(2);
    ASSERT_TRUE(InvManager::instance);
    manager = InvManager::instance.get();
    model = scene->FindWithTag("Player")->FindChild("Model");
    ASSERT_NE(model, nullptr);
  }
  // The scene goes first, while the log capture and the temporary folder still exist for anything
  // it does as it is destroyed. After that manager and model dangle.
  void TearDown() override {
    scene.reset();
    SaveHome::Forget();
    log.reset();
    TempDataFolder::TearDown();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // The names of the shown children of a part of the astronaut, joined by spaces.
  std::string ShownUnder(const char* path) const {
    // A wrong path gives "no part" rather than an empty string, so an expectation of "" cannot
    // pass because of a misspelt path.
    const SceneObject* part = model->FindChild(path);
    if (!part) return "no part";
    std::string names;
    for (const SceneObject* child : part->children())
      if (child->activeSelf()) names += (names.empty() ? "" : " ") + child->name;
    return names;
  }
  // The name of the mesh shown on a part of the astronaut, or "" when none is.
  std::string WornOn(const char* path) const {
    const SceneObject* part = model->FindChild(path);
    if (!part) return "no part";
    // Only direct children count, and the first one with the prefix and a renderer wins. rfind
    // with position 0 matches only at the start of the name.
    for (const SceneObject* child : part->children())
      if (child->name.rfind("Worn ", 0) == 0)
        if (auto* renderer = child->GetComponent<MeshRenderer>()) return renderer->mesh->name;
    return "";
  }

  // Declared before scene because members are destroyed in reverse order, so the capture outlives
  // the scene even without TearDown.
  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<Scene> scene;
  // Borrowed pointers into the scene, valid only while it lives.
  InvManager* manager = nullptr;
  SceneObject* model = nullptr;
};

TEST_F(GameInventoryTest, TheSceneHasTheInventoriesAndTheStoresNumberedByTheCatalogue) {
  EXPECT_EQ(manager->gameObject().name, "Inventory");
  ASSERT_EQ(manager->invents.size(), 3u);
  EXPECT_EQ(manager->GetInvent(kPlayerInventory)->slotCount(), 8);
  EXPECT_EQ(manager->GetInvent(kEquipmentInventory)->slotCount(), 7);
  ASSERT_TRUE(Inventory::instance);
  EXPECT_EQ(Inventory::instance->items.size(), 16u);
  ASSERT_TRUE(SaveController1::instance);
  // Comparing whole lists checks the order as well as the contents, so an item's index means the
  // same here as in the catalogue.
  EXPECT_EQ(SaveController1::instance->definitions, ItemDefinitions());
  ASSERT_TRUE(GameDataController::instance);
  EXPECT_EQ(GameDataController::instance->definitionItems, ItemDefinitions());
  ASSERT_TRUE(EquipmentManager::instance);
  EXPECT_EQ(EquipmentManager::instance->targetMesh.get(), model);
}

TEST_F(GameInventoryTest, WhatThePlayerWearsShowsOnTheAstronaut) {
  Invent& equipment = *manager->GetInvent(kEquipmentInventory);
  equipment.items[0] = MakeItem(item_names::kHelmet);
  equipment.items[kWeaponSlot] = MakeItem(item_names::kRifle);
  equipment.items[3] = MakeItem(item_names::kBoots);
  equipment.items[6] = MakeItem(item_names::kBackpack);
  manager->FireChanged();
  Step();
  EXPECT_EQ(WornOn("Body/Head"), "Helmet");
  // The weapon in hand is the player's own model of it, not a worn copy.
  EXPECT_EQ(ShownUnder("Body/ArmR/Hand/Gun"), "Rifle");
  // The rifle hangs one level deeper, under Gun, so it would not be found here anyway; this looks
  // for a second copy directly on the hand.
  EXPECT_EQ(WornOn("Body/ArmR/Hand"), "");
  // The single item in slot 3 must show on both feet.
  EXPECT_EQ(WornOn("LegL/ShinL/FootL"), "Boots");
  EXPECT_EQ(WornOn("LegR/ShinR/FootR"), "Boots");
  EXPECT_EQ(WornOn("Body/Pack"), "Backpack");
  EXPECT_EQ(WornOn("Body"), "");

  // Only slot 0 is emptied, so this checks that a worn mesh is taken off again, not just put on.
  equipment.items[0] = nullptr;
  manager->FireChanged();
  Step();
  EXPECT_EQ(WornOn("Body/Head"), "");
  // The capture has run since SetUp, so this covers loading, dressing and undressing.
  EXPECT_FALSE((*log)->Contains(LogLevel::Warning, "No part"));
}

TEST_F(GameInventoryTest, TheStateDumpListsTheInventories) {
  ASSERT_TRUE(manager->AddToInventory(MakeItem(item_names::kMetall, 7), kPlayerInventory));
  const auto state = DumpGameState(*scene);
  ASSERT_TRUE(state.contains("inventories"));
  const auto& player = state["inventories"]["player"];
  // Empty slots are listed too: one stack of 7 still gives 8 entries, the first filled and the
  // next null.
  ASSERT_EQ(player.size(), 8u);
  EXPECT_EQ(player[0]["name"], "Metall");
  EXPECT_EQ(player[0]["count"], 7);
  EXPECT_TRUE(player[1].is_null());
  EXPECT_EQ(state["inventories"]["equipment"].size(), 7u);
  EXPECT_EQ(state["inventories"]["loot"].size(), 8u);
}

}  // namespace
}  // namespace regolith
