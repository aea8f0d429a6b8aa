#pragma once
// Interface geometry for drawing: the interface lays out in screen pixels with the origin at
// the bottom left and y up; the 2D draw-list back end works from the top left with y down.
// These helpers convert rectangles, crop images by their fill amount and place aligned text.
// Those that give lists fill a vector the caller keeps, so drawing a frame allocates nothing.
#include <string_view>
#include <vector>

#include "core/ui/draw_item.h"
#include "core/ui/rect.h"

namespace regolith {

// A box in top-left space: x0 < x1 left to right, y0 < y1 top to bottom.
struct TopLeftBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

TopLeftBox ToTopLeft(const Rect& rect, float screenHeight);

// The left `fill` part (clamped to 0..1) of an image box, and how far across the picture its
// right edge reaches (the u of the texture coordinate).
struct CroppedImage {
  TopLeftBox box;
  float u1 = 1;
};
CroppedImage CropByFill(const TopLeftBox& box, float fill);

// One piece of a nine-slice picture: where it goes and the part of the picture it shows (u, v
// from the picture's top left, 0..1).
struct ImagePiece {
  TopLeftBox box;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// The box with each edge moved to the nearest pixel edge. Drawn there, a picture's edges fall on
// whole pixels (a clip to it, which the driver takes as whole pixels, covers the same ones) and
// a picture at one texel a pixel puts each texel on a pixel.
TopLeftBox SnapToPixels(const TopLeftBox& box);

// The pieces of a picture drawn over `box` with a border of `border` screen pixels that shows the
// outer `uBorder` of the picture's width and `vBorder` of its height on each side: four fixed
// corners, four edges stretched along their side, and the middle. The border is taken in whole
// pixels (at least one), so on a box of whole pixels every piece is whole pixels and the four
// sides come out equally wide wherever the box is. A box smaller than two borders takes a border
// of half its smaller side; pieces without area are left out.
void NineSlice(const TopLeftBox& box, float border, float uBorder, float vBorder, std::vector<ImagePiece>& pieces);

// Where each line of a label starts, top-left corner, given each line's width, the line
// height and the label's alignment in its box. Text that is larger than its box overflows it
// evenly for centred alignments and away from the anchored edge otherwise.
void LineStartsX(const TopLeftBox& box, const std::vector<float>& lineWidths, TextAlignment a, std::vector<float>& xs);
float BlockTopY(const TopLeftBox& box, float blockHeight, TextAlignment a);

// Splits at '\n'; a trailing newline gives an empty last line.
void SplitLines(std::string_view text, std::vector<std::string_view>& lines);

}  // namespace regolith
