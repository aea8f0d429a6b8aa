#pragma once
// The game screen's floating damage numbers: the DamageIndicator on the main canvas and the
// template of one number (a label that rises and fades, TimedObjectAlpha).
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class DamageIndicator;

// One floating number: a bold label centred on its object, carrying its TimedObjectAlpha.
TemplateId DamageNumberTemplate();

// Adds the indicator to the canvas object.
DamageIndicator& BuildDamageIndicator(SceneObject& canvas);

}  // namespace regolith
