#pragma once
// The creatures' templates by kind (`creatures/creature_kinds.h`): each a tagged "Enemy" object
// with its stats, range sensor, navigation agent, model and animation, and the loot its body
// becomes. Scenes place them; the wave spawner copies them.
#include <string_view>

#include "core/scene/template.h"

namespace regolith {

// The template of a creature kind; an unknown kind gives the walker's.
TemplateId CreatureTemplate(std::string_view kind);

}  // namespace regolith
