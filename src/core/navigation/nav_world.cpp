/*
 * Keeps a Detour mesh and its query in step with tiles built elsewhere. Bake builds the whole mesh
 * on the calling thread; after that MarkDirty collects tile indices, and UpdateTiles puts finished
 * tiles into the mesh and hands the collected ones to the worker. The mesh itself is changed only
 * by the thread calling these methods, never by the worker. Queries share the search state and
 * scratch buffers in Impl, so they must not run at the same time on one NavWorld.
 */
#include "core/navigation/nav_world.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/log/log.h"
#include "core/navigation/nav_tile_builder.h"
#include "core/navigation/nav_tile_worker.h"

namespace regolith {

// Corridors are passed to Detour as plain arrays of references, so a Detour build with 64-bit
// references has to fail here.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must match the mesh's polygon reference");

namespace {

// A longer corridor is cut to its first polygons; its last one is then not the goal's, so FindPath
// reports Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxSearchNodes = 16384;
constexpr int kMaxVisited = 16;
// The filter passes only polygons carrying this bit, so a polygon built without it would be
// invisible to the queries that take the filter.
constexpr unsigned short kWalkFlag = 1;

struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// The number of bits needed to tell v things apart: 1 gives 0, 5 gives 3, 8 gives 3.
int CeilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// Collects the polygons a box query touches.
class CollectPolys : public dtPolyQuery {
 public:
  std::vector<dtPolyRef> refs;
  // Detour may deliver one query's polygons in several batches, so this appends, and the caller
  // clears refs before each query.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* r, int count) override { refs.insert(refs.end(), r, r + count); }
};

}  // namespace

struct NavWorld::Impl {
  explicit Impl(const NavBakeSettings& s) : settings(s) {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }

  NavBakeSettings settings;
  std::shared_ptr<const NavTileBuilder> builder;  // of the current bake; null without a mesh
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  dtQueryFilter filter;
  int maxPolysPerTile = 0;
  uint64_t version = 0;
  bool lockstep = false;
  // A tile's flag is 1 exactly while its index is in dirtyTiles, which keeps that list free of
  // duplicates.
  std::vector<unsigned char> dirtyFlags;  // per tile
  std::vector<int> dirtyTiles;
  std::vector<dtPolyRef> pathScratch = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> cornerScratch;
  CollectPolys collect;
  NavTileWorker worker;  // last: its thread stops before the rest goes

  // Replaces tile (tx, tz) with the data given (none: the tile is left empty).
  void PutTile(int tx, int tz, NavTileData tile) {
    // The old tile goes first because addTile refuses an occupied place. This also runs when there
    // is no new data, since the ground there may have stopped being walkable.
    if (const dtMeshTile* old = mesh->getTileAt(tx, tz, 0)) mesh->removeTile(mesh->getTileRef(old), nullptr, nullptr);
    if (!tile.data) return;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data.get());
    if (header->polyCount > maxPolysPerTile) {
      Log::Warning("Navigation bake: tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                   ") has more polygons than the mesh can name and is left out");
      return;
    }
    // If the mesh refuses the data, `tile` still owns it and frees it on return.
    if (dtStatusSucceed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
      (void)tile.data.release();  // the mesh frees it with the tile
  }

  // Every marked tile, with the obstacles and grounds as they are now, to the builder thread.
  void HandOver(const NavTileInputs& inputs) {
    NavTileBatch batch;
    batch.builder = builder;
    batch.inputs = inputs;
    batch.tiles.swap(dirtyTiles);
    // Cleared at the hand-over, not when the tiles come back, so a change made during the build
    // can mark the same tile for the next batch.
    for (int i : batch.tiles) dirtyFlags[static_cast<size_t>(i)] = 0;
    worker.Start(std::move(batch));
  }

  // getPolyHeight fails for a point outside the polygon's outline, which rounding can cause at an
  // edge; the closest point on the polygon then gives the height, and `fallback` serves when that
  // fails too.
  float PolyHeight(dtPolyRef ref, const Vec3& p, float fallback) const {
    float h = 0;
    if (dtStatusSucceed(query->getPolyHeight(ref, &p.x, &h))) return h;
    float closest[3];
    if (dtStatusSucceed(query->closestPointOnPoly(ref, &p.x, closest, nullptr))) return closest[1];
    return fallback;
  }
};

NavWorld::NavWorld(const NavBakeSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
NavWorld::~NavWorld() = default;

const NavBakeSettings& NavWorld::settings() const { return impl_->settings; }

void NavWorld::Clear() {
  Impl& m = *impl_;
  // Whatever the builder thread is doing belongs to the old mesh: forgotten, not waited for.
  m.worker.Drop();
  m.query.reset();
  m.mesh.reset();
  m.builder.reset();
  m.dirtyFlags.clear();
  m.dirtyTiles.clear();
  ++m.version;
}

bool NavWorld::hasMesh() const { return impl_->mesh != nullptr; }
uint64_t NavWorld::version() const { return impl_->version; }

bool NavWorld::Bake(NavGeometry geometry, std::vector<int> triangleGrounds,
                    const std::vector<NavObstacleBox>& obstacles) {
  Clear();
  Impl& m = *impl_;
  auto builder = std::make_shared<NavTileBuilder>(m.settings);
  builder->SetGeometry(std::move(geometry), std::move(triangleGrounds));
  if (builder->empty()) return false;

  const int tiles = builder->tilesX() * builder->tilesZ();
  // Tile and polygon numbers share 22 bits of a reference. 1000 tiles take 10 bits and leave 12,
  // so 4096 polygons per tile; 100 tiles take 7 and the cap of 14 applies. Beyond 16384 tiles
  // fewer than 8 bits would be left, and the bake is refused.
  const int tileBits = CeilLog2(static_cast<unsigned>(tiles));
  const int polyBits = std::min(14, 22 - tileBits);  // 32-bit references keep 10 bits of salt
  if (polyBits < 8) {
    Log::Error("Navigation bake: the walkable area is too large (" + std::to_string(tiles) + " tiles)");
    return false;
  }
  m.maxPolysPerTile = 1 << polyBits;

  dtNavMeshParams params{};
  const Vec3 origin = builder->origin();
  params.orig[0] = origin.x;
  params.orig[1] = origin.y;
  params.orig[2] = origin.z;
  // Detour's tile height is the extent along z, not y, so square tiles use one size for both.
  params.tileWidth = params.tileHeight = builder->tileWorldSize();
  params.maxTiles = tiles;
  params.maxPolys = m.maxPolysPerTile;
  m.mesh.reset(dtAllocNavMesh());
  m.query.reset(dtAllocNavMeshQuery());
  if (!m.mesh || !m.query || dtStatusFailed(m.mesh->init(&params)) ||
      dtStatusFailed(m.query->init(m.mesh.get(), kMaxSearchNodes))) {
    Log::Error("Navigation bake: could not set up the navigation mesh");
    Clear();
    return false;
  }
  m.dirtyFlags.assign(static_cast<size_t>(tiles), 0);
  NavTileInputs inputs;
  inputs.obstacles = obstacles;
  for (int z = 0; z < builder->tilesZ(); ++z)
    for (int x = 0; x < builder->tilesX(); ++x) m.PutTile(x, z, builder->Build(x, z, inputs));
  // Stored only once the mesh is complete: the early failures above leave both mesh and builder
  // null, and the methods that check just one of them rely on that.
  m.builder = std::move(builder);
  ++m.version;
  return true;
}

std::shared_ptr<const NavGroundPiece> NavWorld::MakeGroundPiece(NavGeometry geometry) const {
  if (!impl_->builder) return nullptr;
  return impl_->builder->MakePiece(std::move(geometry));
}

bool NavWorld::Covers(const Bounds& area) const {
  if (!impl_->builder) return false;
  const Bounds tiles = impl_->builder->area();
  return area.min().x >= tiles.min().x && area.min().z >= tiles.min().z && area.max().x <= tiles.max().x &&
         area.max().z <= tiles.max().z;
}

// Without a mesh, or when the area misses the tiles, nothing is marked. Marking only records the
// tiles; building waits for UpdateTiles.
void NavWorld::MarkDirty(const Bounds& area) {
  Impl& m = *impl_;
  if (!m.mesh) return;
  int x0, z0, x1, z1;
  if (!m.builder->TileRange(area.min(), area.max(), x0, z0, x1, z1)) return;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int i = x + z * m.builder->tilesX();
      if (m.dirtyFlags[static_cast<size_t>(i)]) continue;
      m.dirtyFlags[static_cast<size_t>(i)] = 1;
      m.dirtyTiles.push_back(i);
    }
}

bool NavWorld::UpdateTiles(const NavTileInputs& inputs) {
  Impl& m = *impl_;
  if (!m.mesh) return false;
  bool swapped = false;
  // The builder thread blocks nothing but the wait; the frame's own work stays small.
  // A paused builder is a test holding it: lockstep does not wait for it then.
  if (m.lockstep && !m.worker.paused() && !m.worker.idle()) m.worker.Wait();
  if (std::optional<NavTileBatch> batch = m.worker.TakeFinished()) {
    // A tile marked again meanwhile takes this build anyway (it is nearer the truth than the
    // old one) and is built once more from the next hand-over.
    const int tilesX = m.builder->tilesX();
    // Only batches built to the end are handed back, so `built` matches `tiles` index by index.
    // The current builder's tilesX fits them because Clear drops the batches of an earlier bake.
    for (size_t i = 0; i < batch->built.size(); ++i)
      m.PutTile(batch->tiles[i] % tilesX, batch->tiles[i] / tilesX, std::move(batch->built[i]));
    ++m.version;
    swapped = true;
  }
  // Comes after TakeFinished because an uncollected batch keeps the worker from being idle; in
  // this order one call can swap a batch in and start the next.
  if (!m.dirtyTiles.empty() && m.worker.idle()) m.HandOver(inputs);
  return swapped;
}

void NavWorld::SetLockstep(bool lockstep) { impl_->lockstep = lockstep; }

bool NavWorld::rebuildPending() const { return !impl_->dirtyTiles.empty() || !impl_->worker.idle(); }

void NavWorld::WaitForRebuilds() { impl_->worker.Wait(); }
void NavWorld::PauseRebuilds() { impl_->worker.Pause(); }
void NavWorld::ResumeRebuilds() { impl_->worker.Resume(); }

bool NavWorld::IsValid(NavPolyRef ref) const { return impl_->mesh && ref && impl_->mesh->isValidPolyRef(ref); }

bool NavWorld::FindNearest(const Vec3& p, const Vec3& halfExtents, NavPolyRef& ref, Vec3& nearest) {
  Impl& m = *impl_;
  ref = 0;
  if (!m.query) return false;
  float pt[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // checked. `nearest` is left untouched on failure.
  if (dtStatusFailed(m.query->findNearestPoly(&p.x, &halfExtents.x, &m.filter, &ref, pt)) || !ref) return false;
  nearest = Vec3(pt[0], pt[1], pt[2]);
  return true;
}

bool NavWorld::SampleNearest(const Vec3& p, float maxDistance, NavPolyRef& ref, Vec3& nearest) {
  Impl& m = *impl_;
  ref = 0;
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!m.query || !(maxDistance >= 0)) return false;
  const Vec3 ext(maxDistance, maxDistance, maxDistance);
  m.collect.refs.clear();
  if (dtStatusFailed(m.query->queryPolygons(&p.x, &ext.x, &m.filter, &m.collect))) return false;
  // The query box is a cube, whose corners lie farther away than maxDistance. For a distance of 2
  // a corner is about 3.46 away; starting from 4 squared units rejects such points, while one at
  // exactly 2 still counts.
  float best = maxDistance * maxDistance;
  for (dtPolyRef r : m.collect.refs) {
    float c[3];
    if (dtStatusFailed(m.query->closestPointOnPoly(r, &p.x, c, nullptr))) continue;
    const Vec3 candidate(c[0], c[1], c[2]);
    const float d = (candidate - p).sqrMagnitude();
    if (d <= best) {
      best = d;
      ref = r;
      nearest = candidate;
    }
  }
  return ref != 0;
}

NavWorld::PathResult NavWorld::FindPath(NavPolyRef startRef, const Vec3& start, NavPolyRef endRef, const Vec3& end,
                                        std::vector<NavPolyRef>& path, Vec3& reachedEnd) {
  Impl& m = *impl_;
  path.clear();
  if (!m.query || !startRef || !endRef) return PathResult::None;
  int n = 0;
  const dtStatus st =
      m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, m.pathScratch.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return PathResult::None;
  path.assign(m.pathScratch.begin(), m.pathScratch.begin() + n);
  // Detour succeeds even when the goal is out of reach, returning the corridor to the polygon it
  // found nearest, so the last polygon is what tells Complete from Partial.
  if (path.back() == endRef) {
    reachedEnd = end;
    return PathResult::Complete;
  }
  float c[3];
  reachedEnd =
      dtStatusSucceed(m.query->closestPointOnPoly(path.back(), &end.x, c, nullptr)) ? Vec3(c[0], c[1], c[2]) : start;
  return PathResult::Partial;
}

bool NavWorld::Corners(const Vec3& start, const Vec3& end, const std::vector<NavPolyRef>& path, int maxCorners,
                       std::vector<Vec3>& corners) {
  Impl& m = *impl_;
  corners.clear();
  if (!m.query || path.empty() || maxCorners < 1) return false;
  // Three floats per corner. If the path has more corners than fit, Detour still succeeds and
  // returns the first ones.
  m.cornerScratch.resize(static_cast<size_t>(maxCorners) * 3);
  int n = 0;
  const dtStatus st = m.query->findStraightPath(&start.x, &end.x, path.data(), static_cast<int>(path.size()),
                                                m.cornerScratch.data(), nullptr, nullptr, &n, maxCorners);
  if (dtStatusFailed(st)) return false;
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    corners.emplace_back(m.cornerScratch[3 * i], m.cornerScratch[3 * i + 1], m.cornerScratch[3 * i + 2]);
  return n > 0;
}

bool NavWorld::MoveAlongSurface(NavPolyRef startRef, const Vec3& start, const Vec3& goal, Vec3& result,
                                std::vector<NavPolyRef>& visited) {
  Impl& m = *impl_;
  visited.clear();
  if (!m.query || !startRef) return false;
  dtPolyRef buf[kMaxVisited];
  int n = 0;
  float r[3];
  if (dtStatusFailed(m.query->moveAlongSurface(startRef, &start.x, &goal.x, &m.filter, r, buf, &n, kMaxVisited)) ||
      n == 0)
    return false;
  visited.assign(buf, buf + n);
  result = Vec3(r[0], r[1], r[2]);
  // moveAlongSurface does not put its result on the surface's height, so y is read from the last
  // polygon visited.
  result.y = m.PolyHeight(visited.back(), result, start.y);
  return true;
}

bool NavWorld::SurfaceRay(NavPolyRef startRef, const Vec3& start, const Vec3& end, NavMeshHit& hit) {
  Impl& m = *impl_;
  hit = {};
  hit.position = start;
  hit.hit = true;  // a ray that cannot start is stopped where it is
  if (!m.query || !startRef) return true;
  float t = 0;
  float normal[3] = {0, 0, 0};
  int n = 0;
  if (dtStatusFailed(
          m.query->raycast(startRef, &start.x, &end.x, &m.filter, &t, normal, m.pathScratch.data(), &n, kMaxPathPolys)))
    return true;
  // Detour leaves t at a huge value when the ray reaches its end, and otherwise gives the fraction
  // travelled: from x 0 to x 10, a t of 0.4 stops at x 4.
  const bool blocked = t <= 1.0f;
  Vec3 p = blocked ? Vec3::LerpUnclamped(start, end, t) : end;
  // The straight line may pass above or below the ground, so y comes from the last polygon
  // crossed. This precedes the distance, which therefore includes the corrected height.
  if (n > 0) p.y = m.PolyHeight(m.pathScratch[static_cast<size_t>(n - 1)], p, p.y);
  hit.position = p;
  hit.normal = blocked ? Vec3(normal[0], normal[1], normal[2]) : Vec3::zero();
  hit.distance = Vec3::Distance(start, p);
  hit.hit = blocked;
  return blocked;
}

}  // namespace regolith
