#pragma once
// Installs the engine's services on a scene before it loads (behaviours register with the
// systems present when they wake); each runs in the frame phase it declares.
#include "core/scene/scene.h"

namespace regolith {

enum class Backend { Headless, Desktop };

void InstallEngineSystems(Scene& scene, Backend backend);

}  // namespace regolith
