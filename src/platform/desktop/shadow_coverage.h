#pragma once
// ShadowCoverage: which parts of a shadow map hold a caster, on a coarse grid of cells over the
// map (0..1 along each side). A light's orthographic map puts a caster's shadow at the same
// place in the map as the caster itself, so a surface whose rectangle in the map touches no
// marked cell cannot be in shadow, and its lookups can be skipped. Conservative: a cell counts
// as soon as any caster's rectangle (widened by the lookup's reach) overlaps it.
#include <array>
#include <cstdint>

namespace regolith {

// A rectangle in shadow-map coordinates (0..1 across the map).
struct MapRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class ShadowCoverage {
 public:
  static constexpr int kCells = 64;  // along each side; one row is one 64-bit word

  void Clear() { rows_.fill(0); }
  void Mark(const MapRect& r);
  bool Touches(const MapRect& r) const;
  bool Empty() const;

 private:
  struct Span {
    int x0, x1, y0, y1;  // cells, inclusive; empty when x0 > x1 or y0 > y1
  };
  static Span Cells(const MapRect& r);
  static uint64_t RowMask(const Span& s);

  std::array<uint64_t, kCells> rows_{};
};

}  // namespace regolith
