#pragma once
// The bot that using a bots item sets down beside the player: for now a model that stands where
// it lands (the bots' errands come later), with a loot container of its own for what it will
// bring back. A template, so the main canvas can make one on use.
#include "core/scene/template.h"

namespace regolith {

TemplateId BotTemplate();

}  // namespace regolith
