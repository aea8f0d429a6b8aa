#pragma once
// The inventory screens of the game's interface, wired to the main canvas controller: the
// inventory screen (the player's slots with the use, split and remove buttons, the equipment
// slots around the player's preview, the stats), the loot screen (the open container's slots
// beside the player's, "take all"), the split dialog, the close button back to the main screen
// and the older single inventory's panel.
//
// Names scripts and tests use (press and drag events): "InventoryClose", "UseItem",
// "SplitItem", "RemoveItem", "OldInventory", "TakeAll", "SplitDone", "SplitSlider",
// "OldInventoryClose"; the grids "PlayerSlots", "EquipSlots", "LootSlots" and "OldSlots", whose
// slots are named by index ("PlayerSlots/3").
#include "core/scene/scene.h"

namespace regolith {

class CanvasController;

// The equipment widgets' kinds, by equipment slot: slot 1 is the weapon in hand, slot 5 the quick
// weapon (a weapon fits there through its second kind, Slot), slot 6 the backpack.
inline constexpr int kEquipmentWidgetKinds = 7;

void BuildInventoryScreens(SceneObject& canvas, CanvasController& controller);

// Hands the slot grids to the scene's inventory manager, which binds them on its first frame,
// and ties "take all" to it. Run once every object of the scene has been made.
void BindInventoryGrids(Scene& scene, CanvasController& controller);

}  // namespace regolith
