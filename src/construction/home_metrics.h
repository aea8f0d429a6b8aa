#pragma once
// The home's measures, shared by its rules, its models and the views that frame it. Lengths are
// model units; the home's object is scaled by its scaleFactor (0.75 by default), so a cell is
// 4.5 x 4.5 world units and a storey 3 high.
namespace regolith::home_metrics {

constexpr float kCellSize = 6;      // a cell's side
constexpr float kStoreyHeight = 4;  // from one level's floor to the next
constexpr int kStartPlotSize = 4;   // the start plot is kStartPlotSize x kStartPlotSize cells on level 0
constexpr float kDefaultScaleFactor = 0.75f;

}  // namespace regolith::home_metrics
