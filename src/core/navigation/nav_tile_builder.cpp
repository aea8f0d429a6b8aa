#include "core/navigation/nav_tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/log/log.h"

namespace regolith {

namespace {

// Recast reports build problems through its context; they reach the game's log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Warning("Navigation bake: " + std::string(msg, static_cast<size_t>(len)));
  }
};

struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldFree>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, CompactFree>;

constexpr unsigned short kWalkFlag = 1;  // the one polygon flag: "can walk here"

// Cells a tile reads past each of its edges: the agent's radius (so clearance near an edge
// sees what lies beyond it) and a margin on top.
int BorderCells(const NavBakeSettings& s) {
  return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + s.extraBorderCells;
}

// One tile's voxel grid: the box it covers (border included) and the agent's size in cells.
struct TileGrid {
  float bmin[3];
  float bmax[3];
  int cells = 0;           // cells per side, border included
  int border = 0;          // cells read past each edge
  int walkableHeight = 0;  // headroom, in cell heights (rounded up)
  int walkableClimb = 0;   // highest step, in cell heights (rounded down)
  int walkableRadius = 0;  // clearance, in cells (rounded up)
};

// The polygons of one tile with their height detail.
struct TilePolygons {
  std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh;
  std::unique_ptr<rcPolyMeshDetail, DetailFree> detail;
};

// The grid of tile (tx, tz) of tiles laid from `origin`, over heights from minY to maxY.
TileGrid GridOf(const NavBakeSettings& s, const Vec3& origin, float minY, float maxY, int tx, int tz) {
  TileGrid grid;
  grid.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  grid.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  grid.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  grid.border = BorderCells(s);
  grid.cells = s.tileSize + 2 * grid.border;
  const float w = s.tileSize * s.cellSize;
  // Voxel heights round surfaces up to the next cell boundary. The grid is set half a cell off
  // the round heights and the finished tile is lowered by half a cell (Pack), so a surface comes
  // out within half a cell of where it is (and a flat floor at a round height exactly there).
  const float baseY = (std::floor(minY / s.cellHeight) - 1.5f) * s.cellHeight;
  grid.bmin[0] = origin.x + tx * w - grid.border * s.cellSize;
  grid.bmin[1] = baseY;
  grid.bmin[2] = origin.z + tz * w - grid.border * s.cellSize;
  grid.bmax[0] = origin.x + (tx + 1) * w + grid.border * s.cellSize;
  grid.bmax[1] = maxY + s.agentHeight;
  grid.bmax[2] = origin.z + (tz + 1) * w + grid.border * s.cellSize;
  return grid;
}

// Rasterises the baked triangles `tileTris` (walkable or not by `triangleAreas`), less those of
// removed grounds, and the added grounds `pieces` into the tile's grid.
Heightfield Voxelise(BuildContext& ctx, const TileGrid& grid, const NavBakeSettings& s, const NavGeometry& geometry,
                     const std::vector<unsigned char>& triangleAreas, const std::vector<int>& triangleGrounds,
                     const std::vector<int>& tileTris, const std::vector<unsigned char>& removedGrounds,
                     const std::vector<const NavGroundPiece*>& pieces) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, grid.cells, grid.cells, grid.bmin, grid.bmax, s.cellSize, s.cellHeight))
    return {};
  auto removed = [&](int t) {
    if (triangleGrounds.empty()) return false;
    const auto g = static_cast<size_t>(triangleGrounds[static_cast<size_t>(t)]);
    return g < removedGrounds.size() && removedGrounds[g] != 0;
  };
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(tileTris.size() * 3);
  areas.reserve(tileTris.size());
  for (int t : tileTris) {
    if (removed(t)) continue;
    for (int k = 0; k < 3; ++k) tris.push_back(geometry.triangles[static_cast<size_t>(3 * t + k)]);
    areas.push_back(triangleAreas[static_cast<size_t>(t)]);
  }
  if (!areas.empty() && !rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertexCount(), tris.data(),
                                              areas.data(), static_cast<int>(areas.size()), *solid, grid.walkableClimb))
    return {};
  for (const NavGroundPiece* p : pieces)
    if (!rcRasterizeTriangles(&ctx, p->geometry.vertices.data(), p->geometry.vertexCount(),
                              p->geometry.triangles.data(), p->areas.data(), p->geometry.triangleCount(), *solid,
                              grid.walkableClimb))
      return {};
  return solid;
}

// Drops what an agent cannot stand on: spans a step above walkable ground stay walkable
// (kerbs), ledges and spans without headroom do not.
void FilterUnwalkable(BuildContext& ctx, const TileGrid& grid, rcHeightfield& solid) {
  rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, grid.walkableHeight, grid.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, solid);
}

// Obstacles are carved before the clearance pass, so agents keep their radius from them
// exactly as from walls. An obstacle blocks only the ground it stands on and ground that passes
// through it: ground whose surface lies from an agent's height below its bottom (no headroom
// under it) up to its top. Ground of another storey stays open: the floor above resting on its
// top (voxel tops round half a cell up, so a surface at the very top is above it) and, under
// an obstacle of an upper storey, the ground far below.
void CarveObstacles(BuildContext& ctx, const TileGrid& grid, const NavBakeSettings& s,
                    const std::vector<NavObstacleBox>& obstacles, rcCompactHeightfield& chf) {
  for (const NavObstacleBox& o : obstacles) {
    const Bounds ob = o.bounds();
    if (ob.max().x < grid.bmin[0] || ob.min().x > grid.bmax[0] || ob.max().z < grid.bmin[2] ||
        ob.min().z > grid.bmax[2])
      continue;
    Vec3 corners[4];
    o.Footprint(corners);
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[3 * i] = corners[i].x;
      verts[3 * i + 1] = corners[i].y;
      verts[3 * i + 2] = corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, ob.min().y - s.agentHeight, ob.max().y, RC_NULL_AREA, chf);
  }
}

// Keeps the agent's radius clear of every edge, then outlines the walkable regions and turns
// them into polygons with a height detail. Empty when nothing walkable is left.
TilePolygons BuildPolygons(BuildContext& ctx, const TileGrid& grid, const NavBakeSettings& s,
                           rcCompactHeightfield& chf) {
  if (!rcErodeWalkableArea(&ctx, grid.walkableRadius, chf)) return {};
  if (!rcBuildLayerRegions(&ctx, chf, grid.border, s.minRegionCells)) return {};

  std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
  const int maxEdgeCells = static_cast<int>(s.maxEdgeLength / s.cellSize);
  if (!cset || !rcBuildContours(&ctx, chf, s.maxEdgeErrorCells, maxEdgeCells, *cset)) return {};
  if (cset->nconts == 0) return {};

  TilePolygons out;
  out.mesh.reset(rcAllocPolyMesh());
  if (!out.mesh || !rcBuildPolyMesh(&ctx, *cset, s.maxVertsPerPolygon, *out.mesh)) return {};
  if (out.mesh->npolys == 0) return {};
  out.detail.reset(rcAllocPolyMeshDetail());
  if (!out.detail ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, s.detailSampleDistance, s.detailMaxError, *out.detail))
    return {};
  return out;
}

// The tile's polygons as navigation mesh data: walkable flags set, the detail lowered onto the
// polygons, everything lowered by the half cell the grid was raised by.
NavTileData Pack(int tx, int tz, const NavBakeSettings& s, TilePolygons& polygons) {
  rcPolyMesh& pmesh = *polygons.mesh;
  rcPolyMeshDetail& dmesh = *polygons.detail;
  if (pmesh.nverts >= 0xffff) {
    Log::Warning("Navigation bake: tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                 ") has too many vertices and is left out");
    return {};
  }
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  // The detail builder lifts its own points a further cell above the polygon corners; taken
  // off, so both describe the same surface.
  const float halfCell = 0.5f * s.cellHeight;
  for (int i = 0; i < dmesh.nverts; ++i) dmesh.verts[3 * i + 1] -= s.cellHeight + halfCell;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.bmin[1] -= halfCell;
  params.bmax[1] -= halfCell;
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  NavTileData out;
  if (!dtCreateNavMeshData(&params, &data, &out.size)) return {};
  out.data.reset(data);
  return out;
}

}  // namespace

void NavTileDataFree::operator()(unsigned char* data) const { dtFree(data); }

void NavTileBuilder::SetGeometry(NavGeometry geometry, std::vector<int> triangleGrounds) {
  geometry_ = std::move(geometry);
  triangleGrounds_ = std::move(triangleGrounds);
  tileTriangles_.clear();
  triangleAreas_.clear();
  tilesX_ = tilesZ_ = 0;
  if (triangleGrounds_.size() != static_cast<size_t>(geometry_.triangleCount())) triangleGrounds_.clear();
  if (geometry_.empty()) return;

  const Bounds b = geometry_.bounds();
  origin_ = b.min();
  minY_ = b.min().y;
  maxY_ = b.max().y;
  const float w = tileWorldSize();
  tilesX_ = std::max(1, static_cast<int>(std::ceil(b.size().x / w)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil(b.size().z / w)));

  const int nt = geometry_.triangleCount();
  triangleAreas_.assign(static_cast<size_t>(nt), 0);
  BuildContext ctx;
  rcMarkWalkableTriangles(&ctx, settings_.maxSlope, geometry_.vertices.data(), geometry_.vertexCount(),
                          geometry_.triangles.data(), nt, triangleAreas_.data());

  tileTriangles_.assign(static_cast<size_t>(tilesX_ * tilesZ_), {});
  const float* v = geometry_.vertices.data();
  for (int t = 0; t < nt; ++t) {
    Vec3 mn(Mathf::Infinity, 0, Mathf::Infinity);
    Vec3 mx(Mathf::NegativeInfinity, 0, Mathf::NegativeInfinity);
    for (int k = 0; k < 3; ++k) {
      const float* p = v + 3 * geometry_.triangles[static_cast<size_t>(3 * t + k)];
      mn = Vec3::Min(mn, Vec3(p[0], 0, p[2]));
      mx = Vec3::Max(mx, Vec3(p[0], 0, p[2]));
    }
    int x0, z0, x1, z1;
    if (!TileRange(mn, mx, x0, z0, x1, z1)) continue;
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tileTriangles_[static_cast<size_t>(x + z * tilesX_)].push_back(t);
  }
}

std::shared_ptr<const NavGroundPiece> NavTileBuilder::MakePiece(NavGeometry geometry) const {
  auto piece = std::make_shared<NavGroundPiece>();
  piece->geometry = std::move(geometry);
  piece->bounds = piece->geometry.bounds();
  const int nt = piece->geometry.triangleCount();
  piece->areas.assign(static_cast<size_t>(nt), 0);
  BuildContext ctx;
  rcMarkWalkableTriangles(&ctx, settings_.maxSlope, piece->geometry.vertices.data(), piece->geometry.vertexCount(),
                          piece->geometry.triangles.data(), nt, piece->areas.data());
  return piece;
}

Bounds NavTileBuilder::area() const {
  const float w = tileWorldSize();
  return Bounds::FromMinMax(Vec3(origin_.x, minY_, origin_.z),
                            Vec3(origin_.x + tilesX_ * w, maxY_, origin_.z + tilesZ_ * w));
}

bool NavTileBuilder::TileRange(const Vec3& min, const Vec3& max, int& x0, int& z0, int& x1, int& z1) const {
  if (tilesX_ == 0) return false;
  const float w = tileWorldSize();
  const float border = static_cast<float>(BorderCells(settings_)) * settings_.cellSize;
  x0 = std::max(0, static_cast<int>(std::floor((min.x - origin_.x - border) / w)));
  z0 = std::max(0, static_cast<int>(std::floor((min.z - origin_.z - border) / w)));
  x1 = std::min(tilesX_ - 1, static_cast<int>(std::floor((max.x - origin_.x + border) / w)));
  z1 = std::min(tilesZ_ - 1, static_cast<int>(std::floor((max.z - origin_.z + border) / w)));
  return x0 <= x1 && z0 <= z1;
}

NavTileData NavTileBuilder::Build(int tx, int tz, const NavTileInputs& inputs) const {
  if (tx < 0 || tz < 0 || tx >= tilesX_ || tz >= tilesZ_) return {};
  const std::vector<int>& tileTris = tileTriangles_[static_cast<size_t>(tx + tz * tilesX_)];

  // The added grounds this tile reads (its border included), and the heights they reach.
  BuildContext ctx;
  TileGrid grid = GridOf(settings_, origin_, minY_, maxY_, tx, tz);
  std::vector<const NavGroundPiece*> pieces;
  float minY = minY_, maxY = maxY_;
  for (const auto& p : inputs.addedGrounds) {
    const Bounds& b = p->bounds;
    if (p->geometry.empty() || b.max().x < grid.bmin[0] || b.min().x > grid.bmax[0] || b.max().z < grid.bmin[2] ||
        b.min().z > grid.bmax[2])
      continue;
    pieces.push_back(p.get());
    minY = std::min(minY, b.min().y);
    maxY = std::max(maxY, b.max().y);
  }
  if (tileTris.empty() && pieces.empty()) return {};
  if (!pieces.empty()) grid = GridOf(settings_, origin_, minY, maxY, tx, tz);

  Heightfield solid = Voxelise(ctx, grid, settings_, geometry_, triangleAreas_, triangleGrounds_, tileTris,
                               inputs.removedGrounds, pieces);
  if (!solid) return {};
  FilterUnwalkable(ctx, grid, *solid);
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, *solid, *chf)) return {};
  solid.reset();
  CarveObstacles(ctx, grid, settings_, inputs.obstacles, *chf);
  TilePolygons polygons = BuildPolygons(ctx, grid, settings_, *chf);
  if (!polygons.mesh) return {};
  return Pack(tx, tz, settings_, polygons);
}

}  // namespace regolith
