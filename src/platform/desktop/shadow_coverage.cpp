/*
 * Keeps marked rectangles as bits, one word a row: Cells gives the inclusive span of cells,
 * RowMask its columns, and Mark sets or Touches tests that mask row by row.
 */
#include "platform/desktop/shadow_coverage.h"

#include <algorithm>
#include <cmath>

namespace regolith {

ShadowCoverage::Span ShadowCoverage::Cells(const MapRect& r) {
  auto cell = [](float v) {
    // Clamping before the cast keeps far-off values in int range; -1 and kCells give a rectangle
    // off the map an empty span.
    return static_cast<int>(std::clamp(std::floor(v * kCells), -1.0f, static_cast<float>(kCells)));
  };
  Span s{std::max(cell(r.x0), 0), std::min(cell(r.x1), kCells - 1), std::max(cell(r.y0), 0),
         std::min(cell(r.y1), kCells - 1)};
  return s;
}

uint64_t ShadowCoverage::RowMask(const Span& s) {
  // Shifting by 64 is undefined, hence the case for column 63; x0 = 2, x1 = 4 gives binary 11111
  // without 11, so 11100.
  const uint64_t upTo = s.x1 >= 63 ? ~uint64_t{0} : (uint64_t{1} << (s.x1 + 1)) - 1;
  return upTo & ~((uint64_t{1} << s.x0) - 1);
}

void ShadowCoverage::Mark(const MapRect& r) {
  const Span s = Cells(r);
  if (s.x0 > s.x1 || s.y0 > s.y1) return;
  const uint64_t mask = RowMask(s);
  for (int y = s.y0; y <= s.y1; ++y) rows_[static_cast<size_t>(y)] |= mask;
}

bool ShadowCoverage::Touches(const MapRect& r) const {
  const Span s = Cells(r);
  if (s.x0 > s.x1 || s.y0 > s.y1) return false;
  const uint64_t mask = RowMask(s);
  for (int y = s.y0; y <= s.y1; ++y)
    if (rows_[static_cast<size_t>(y)] & mask) return true;
  return false;
}

bool ShadowCoverage::Empty() const {
  return std::all_of(rows_.begin(), rows_.end(), [](uint64_t row) { return row == 0; });
}

}  // namespace regolith
