#pragma once
// The home's piece models, by template set and mesh number, plus the digger's two models.
// Sizes are in model units: a cell is 6 x 6, a storey 4 high. Tiles, stairs and corners are
// centred on their cell; a wall stands on the edge of its (outside) cell toward the built cell,
// which before the body's turn is the +x edge. Every model is on the layer "House" with
// colliders over what is seen (within two levels of the root, where a tap finds the piece);
// structure per piece kind:
//   tile:   root(ConstructElement) > body(renderer, collider)
//   wall:   root > body > [full(renderer, collider, obstacle), half(renderer)]
//   door:   root > body > [full(frame, colliders) > [leaves > [leaf1, leaf2], doorway trigger],
//                          half, door post obstacles]
//   stair:  root > body(renderer, step and side colliders, obstacle) > [ramp, level-switch trigger]
//   stair along a wall: root > body(renderer, step colliders, obstacle) > ramp
//   corner: root > body > [full, half]
#include <vector>

#include "construction/temp_templates_array.h"
#include "core/scene/template.h"

namespace regolith {

// The four sets in the order the home constructor expects: tiles, walls, stairs, corners.
const std::vector<TempTemplatesArray>& HomeTemplateSets();

TemplateId DiggerMarkerTemplate();
TemplateId DiggerTemplate();

}  // namespace regolith
