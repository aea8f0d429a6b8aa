#pragma once
// The things lying around the home for the player to use: loose pickups (each showing its
// item), loot crates and mining rocks of "Metall" and "Crystall", with the mining pick
// ("Picker") within use range of where the player wakes, so the use button is the first control
// a newcomer meets. All stand on the terrain, clear of the home's plot and the digger's site,
// where the navigation mesh reaches.
#include <string_view>

#include "core/math/vec3.h"
#include "core/scene/scene.h"
#include "items/item.h"

namespace regolith {

// Builds the object "WorldThings" with every pickup, crate and rock as its children.
SceneObject* BuildWorldThings(Scene& scene);

// What a thing gives: `count` units (0: the definition's own) of the named item.
ItemPtr WorldItem(std::string_view name, int count = 0);

}  // namespace regolith
