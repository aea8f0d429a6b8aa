#pragma once
// NavTileBuilder: builds the data of one navigation mesh tile from walkable geometry and
// obstacle boxes: voxelise the triangles that reach the tile, drop what an agent cannot stand
// on (steep, low headroom, ledges), carve the obstacles, keep the agent's radius clear of every
// edge, and turn the rest into polygons with a height detail. Owns a copy of the baked geometry
// (which ground each triangle came from among it) and, per tile, the triangles that reach into
// it, so any tile can be rebuilt alone later.
//
// Tiles are squares of `tileSize` cells laid over the baked geometry's bounds from their minimum
// corner; a tile also looks a few cells past its edges (the clearance border), so a change
// near an edge rebuilds the neighbour too (TileRange includes it). Ground added after the bake
// (NavGroundPiece) is walkable where it lies over these tiles, at whatever height: a tile's
// voxels reach from the lowest to the highest ground it is built from.
//
// Build only reads the builder, so once the geometry is set any number of threads may build
// tiles from one builder at the same time (the navigation world's builder thread does, while
// the frame asks the builder where tiles are).
#include <memory>
#include <vector>

#include "core/math/vec3.h"
#include "core/navigation/nav_bake_settings.h"
#include "core/navigation/nav_geometry.h"

namespace regolith {

// Frees tile data with the navigation mesh's allocator.
struct NavTileDataFree {
  void operator()(unsigned char* data) const;
};

// Tile data ready for the navigation mesh; owned until it is released to the mesh, which then
// frees it with the tile. `data` is null for a tile with nothing walkable.
struct NavTileData {
  std::unique_ptr<unsigned char, NavTileDataFree> data;
  int size = 0;
};

// The walkable geometry of one ground added after the bake, as the tile builder reads it: its
// triangles, whether each is gentle enough to walk on, and their bounds. Never changed once
// made, so the frame and the builder thread share it.
struct NavGroundPiece {
  NavGeometry geometry;
  std::vector<unsigned char> areas;  // per triangle: walkable or not
  Bounds bounds;
};

// What a tile is built from besides the baked geometry: the obstacles, the grounds added since
// the bake and which baked grounds are gone. A rebuild takes a copy as it was when handed over.
struct NavTileInputs {
  std::vector<NavObstacleBox> obstacles;
  std::vector<std::shared_ptr<const NavGroundPiece>> addedGrounds;
  std::vector<unsigned char> removedGrounds;  // per baked ground (bake order): 1 when gone
};

class NavTileBuilder {
 public:
  explicit NavTileBuilder(const NavBakeSettings& settings) : settings_(settings) {}

  // The baked geometry; triangleGrounds names the ground of each triangle (by its place in
  // NavTileInputs::removedGrounds). Empty: one ground that never goes.
  void SetGeometry(NavGeometry geometry, std::vector<int> triangleGrounds = {});
  // A ground added after the bake, ready for any tile (steep triangles marked as such).
  std::shared_ptr<const NavGroundPiece> MakePiece(NavGeometry geometry) const;
  const NavBakeSettings& settings() const { return settings_; }
  bool empty() const { return geometry_.empty(); }

  Vec3 origin() const { return origin_; }
  float tileWorldSize() const { return settings_.tileSize * settings_.cellSize; }
  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }

  // The tiles whose build reads the ground rectangle [min, max] (x and z only), border
  // included. False when it misses every tile.
  bool TileRange(const Vec3& min, const Vec3& max, int& x0, int& z0, int& x1, int& z1) const;

  // The ground rectangle the tiles cover (x and z; y is the baked geometry's).
  Bounds area() const;

  // Builds tile (tx, tz) from the baked geometry and the inputs given (obstacles and added
  // grounds far away are skipped cheaply).
  NavTileData Build(int tx, int tz, const NavTileInputs& inputs) const;

 private:
  NavBakeSettings settings_;
  NavGeometry geometry_;
  std::vector<unsigned char> triangleAreas_;     // walkable or not, per triangle
  std::vector<int> triangleGrounds_;             // the ground of each triangle (empty: all one)
  std::vector<std::vector<int>> tileTriangles_;  // per tile (x + z * tilesX)
  Vec3 origin_;
  float minY_ = 0, maxY_ = 0;
  int tilesX_ = 0, tilesZ_ = 0;
};

}  // namespace regolith
