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

struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

constexpr unsigned short kWalkFlag = 1;  // the one polygon flag: "can walk here"

}  // namespace

void NavTileBuilder::SetGeometry(NavGeometry geometry) {
  geometry_ = std::move(geometry);
  tileTriangles_.clear();
  triangleAreas_.clear();
  tilesX_ = tilesZ_ = 0;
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

bool NavTileBuilder::TileRange(const Vec3& min, const Vec3& max, int& x0, int& z0, int& x1, int& z1) const {
  if (tilesX_ == 0) return false;
  const float w = tileWorldSize();
  const float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3) * settings_.cellSize;
  x0 = std::max(0, static_cast<int>(std::floor((min.x - origin_.x - border) / w)));
  z0 = std::max(0, static_cast<int>(std::floor((min.z - origin_.z - border) / w)));
  x1 = std::min(tilesX_ - 1, static_cast<int>(std::floor((max.x - origin_.x + border) / w)));
  z1 = std::min(tilesZ_ - 1, static_cast<int>(std::floor((max.z - origin_.z + border) / w)));
  return x0 <= x1 && z0 <= z1;
}

NavTileData NavTileBuilder::Build(int tx, int tz, const std::vector<NavObstacleBox>& obstacles) const {
  if (tx < 0 || tz < 0 || tx >= tilesX_ || tz >= tilesZ_) return {};
  const std::vector<int>& tileTris = tileTriangles_[static_cast<size_t>(tx + tz * tilesX_)];
  if (tileTris.empty()) return {};

  const NavBakeSettings& s = settings_;
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  const int borderSize = walkableRadius + 3;
  const int gridSize = s.tileSize + 2 * borderSize;
  const float w = tileWorldSize();

  // Voxel heights round surfaces up to the next cell boundary. The grid is set half a cell off
  // the round heights and the finished tile is lowered by half a cell, so a surface comes out
  // within half a cell of where it is (and a flat floor at a round height exactly there).
  const float baseY = (std::floor(minY_ / s.cellHeight) - 1.5f) * s.cellHeight;
  float bmin[3] = {origin_.x + tx * w - borderSize * s.cellSize, baseY,
                   origin_.z + tz * w - borderSize * s.cellSize};
  float bmax[3] = {origin_.x + (tx + 1) * w + borderSize * s.cellSize, maxY_ + s.agentHeight,
                   origin_.z + (tz + 1) * w + borderSize * s.cellSize};

  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, gridSize, gridSize, bmin, bmax, s.cellSize, s.cellHeight))
    return {};

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(tileTris.size() * 3);
  areas.reserve(tileTris.size());
  for (int t : tileTris) {
    for (int k = 0; k < 3; ++k) tris.push_back(geometry_.triangles[static_cast<size_t>(3 * t + k)]);
    areas.push_back(triangleAreas_[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, geometry_.vertices.data(), geometry_.vertexCount(), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, walkableClimb))
    return {};

  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) return {};
  solid.reset();

  // Obstacles are carved before the clearance pass, so agents keep their radius from them
  // exactly as from walls. Ground below an obstacle counts as blocked while the obstacle is
  // within an agent's height above it.
  for (const NavObstacleBox& o : obstacles) {
    const Bounds ob = o.bounds();
    if (ob.max().x < bmin[0] || ob.min().x > bmax[0] || ob.max().z < bmin[2] || ob.min().z > bmax[2]) continue;
    Vec3 corners[4];
    o.Footprint(corners);
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[3 * i] = corners[i].x;
      verts[3 * i + 1] = corners[i].y;
      verts[3 * i + 2] = corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, ob.min().y - s.agentHeight, ob.max().y, RC_NULL_AREA, *chf);
  }

  if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return {};
  if (!rcBuildLayerRegions(&ctx, *chf, borderSize, 4 * 4)) return {};

  std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
  const int maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  if (!cset || !rcBuildContours(&ctx, *chf, 0.6f, maxEdgeLen, *cset)) return {};
  if (cset->nconts == 0) return {};

  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, 6, *pmesh)) return {};
  if (pmesh->npolys == 0) return {};
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, 4 * s.cellSize, 0.5f * s.cellHeight, *dmesh)) return {};
  if (pmesh->nverts >= 0xffff) {
    Log::Warning("Navigation bake: tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                 ") has too many vertices and is left out");
    return {};
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  // The detail builder lifts its own points a further cell above the polygon corners; taken
  // off, so both describe the same surface.
  const float halfCell = 0.5f * s.cellHeight;
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[3 * i + 1] -= s.cellHeight + halfCell;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.bmin[1] -= halfCell;
  params.bmax[1] -= halfCell;
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;

  NavTileData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
  return out;
}

void NavTileBuilder::Free(NavTileData& tile) {
  if (tile.data) dtFree(tile.data);
  tile = {};
}

}  // namespace regolith
