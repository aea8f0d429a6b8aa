#pragma once
// Installs the engine's services (physics, navigation, animation, input, interface, tweens,
// audio, rendering model) on a scene, in the order their frame phases expect.
#include "core/scene/scene.h"

namespace regolith {

void InstallEngineSystems(Scene& scene);

}  // namespace regolith
