/*
 * Places pictures and text by plain arithmetic that keeps no state between calls. ToTopLeft makes
 * the box that the other helpers crop, snap, slice or align within. For a label, SplitLines gives
 * the lines, whose measured widths go to LineStartsX and whose total height goes to BlockTopY. The
 * list helpers clear the caller's vector before filling it.
 */
#include "platform/desktop/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace regolith {

TopLeftBox ToTopLeft(const Rect& r, float screenHeight) {
  // The upper edge becomes the smaller y: on a screen 720 high, min.y 100 with height 50 gives y0
  // 570 and y1 620.
  return {r.min.x, screenHeight - (r.min.y + r.size.y), r.min.x + r.size.x, screenHeight - r.min.y};
}

CroppedImage CropByFill(const TopLeftBox& box, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  CroppedImage c{box, fill};
  // Box and u1 shrink by the same fraction, so the picture is cut off rather than squeezed.
  c.box.x1 = box.x0 + box.width() * fill;
  return c;
}

TopLeftBox SnapToPixels(const TopLeftBox& box) {
  return {std::round(box.x0), std::round(box.y0), std::round(box.x1), std::round(box.y1)};
}

void NineSlice(const TopLeftBox& box, float border, float uBorder, float vBorder, std::vector<ImagePiece>& pieces) {
  const float whole = border > 0 ? std::max(std::round(border), 1.0f) : 0.0f;
  // Rounding down keeps the border whole: a box 5 high with border 4 gets 2, leaving a middle row
  // of 1.
  const float b = std::clamp(whole, 0.0f, std::floor(std::min(box.width(), box.height()) * 0.5f));
  const float xs[] = {box.x0, box.x0 + b, box.x1 - b, box.x1};
  const float ys[] = {box.y0, box.y0 + b, box.y1 - b, box.y1};
  const float us[] = {0, uBorder, 1 - uBorder, 1};
  const float vs[] = {0, vBorder, 1 - vBorder, 1};
  pieces.clear();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const TopLeftBox piece{xs[col], ys[row], xs[col + 1], ys[row + 1]};
      if (piece.width() <= 0 || piece.height() <= 0) continue;
      pieces.push_back({piece, us[col], vs[row], us[col + 1], vs[row + 1]});
    }
}

namespace {

// Column and Row need the alignments numbered row by row: 5 gives column 2, row 1.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void LineStartsX(const TopLeftBox& box, const std::vector<float>& widths, TextAlignment a, std::vector<float>& xs) {
  xs.clear();
  for (float w : widths) {
    switch (Column(a)) {
      case 0: xs.push_back(box.x0); break;
      case 1: xs.push_back(box.x0 + (box.width() - w) * 0.5f); break;
      default: xs.push_back(box.x1 - w); break;
    }
  }
}

float BlockTopY(const TopLeftBox& box, float blockHeight, TextAlignment a) {
  switch (Row(a)) {
    case 0: return box.y0;
    case 1: return box.y0 + (box.height() - blockHeight) * 0.5f;
    default: return box.y1 - blockHeight;
  }
}

void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // Empty text still gives one empty line. The views point into the caller's text, which must
      // outlive them.
      lines.push_back(text.substr(start));
      return;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace regolith
