#pragma once
// The older grid builder in the game scene: its controller (inventory/build_controller.h), the
// three previews and what they are made from, the plot where floors may be built (marked on the
// ground west of the home), the materials, and on the canvas the builder's own panel (`BuildUI`:
// floor, wall and box, and a close button) and the action panel that follows the preview
// (`BuildPanel`: delete, rotate, build). Both panels start hidden; the canvas's
// ShowLegacyBuilder opens the first.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/vec3.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class BuildController;
class CanvasController;

namespace legacy_builder {

inline constexpr float kCell = 2;              // the builder's grid cell
inline constexpr float kPreviewHeight = 0.1f;  // where a mode puts its preview, and so every piece
// The plot: 6 x 6 cells on open ground west of the home's site, clear of the things lying
// around, the rocks and the scout's circuit. A cell at grid point (x, z) covers x - 2..x and
// z..z + 2, so the plot covers x -22..-10, z -22..-10.
inline constexpr int kPlotCells = 6;
inline constexpr float kPlotFirstX = -20;  // the grid points of the plot's first cell
inline constexpr float kPlotFirstZ = -22;

// The grid points of the plot's cells, at the previews' height, row by row.
std::vector<Vec3> PlotPositions();

// The previews' templates (copied when built): a floor tile, a wall and a box, each a mesh and
// a box collider, disabled (the controller enables it on built walls and boxes, which also
// stand in the navigation's way). The tile is tagged "Floor".
TemplateId TileTemplate();
TemplateId WallTemplate();
TemplateId BoxTemplate();

}  // namespace legacy_builder

// Builds the builder into the scene and its panels onto the canvas; returns the controller.
BuildController& BuildLegacyBuilder(Scene& scene, CanvasController& canvas);

// The builder's part of --dump-state, null in a scene without it: {panelOpen, mode ("off",
// "floor", "wall", "box"), preview (its position, null when off), allowed (whether the preview
// is green; null when off), tiles (the built tiles' positions, in building order), built
// ({floors, walls, boxes}: the pieces standing in the scene)}.
nlohmann::ordered_json DumpLegacyBuilder(const Scene& scene);

}  // namespace regolith
