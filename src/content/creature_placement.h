#pragma once
// The creatures of the game scene: a few of each ground kind and serpents around the planet,
// asleep until the player comes within their sensor, hits them or presses their group's key.
#include "core/scene/scene.h"

namespace regolith {

// Places them under an object "Creatures"; returns it.
SceneObject* BuildCreatures(Scene& scene);

}  // namespace regolith
