#pragma once
// The interface's pictures, drawn in code at start-up into the sprite atlas: tool icons of the
// construction panel, buttons, panels and the joystick. White shapes on transparency, so a
// widget's colour tints them.
#include <string_view>

#include "core/ui/sprite_atlas.h"

namespace regolith {

// Registers every icon once (later calls do nothing) and returns the sprite of `name`.
Sprite Icon(std::string_view name);

}  // namespace regolith
