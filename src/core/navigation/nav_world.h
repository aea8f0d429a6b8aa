#pragma once
// NavWorld: the baked navigation mesh of a scene and the queries on it: nearest points, paths
// as polygon corridors, their corners, sliding along the surface and surface rays. Owns the
// tiled mesh, its query state, the tile builder of the current bake and the builder thread
// that rebuilds the tiles an obstacle or ground change reaches. A polygon is named by a
// NavPolyRef, which reads as invalid once the tile holding the polygon has been rebuilt
// (IsValid), so holders of corridors can tell what changed.
//
// Rebuilt tiles are built off the frame from the obstacles and grounds as they were when the
// rebuild was handed over; the mesh keeps its old tiles (and queries answer from them) until
// UpdateTiles swaps the new ones in, all the tiles of one hand-over together. A bake or a clear forgets the
// rebuilds in flight without waiting for them.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/vec3.h"
#include "core/navigation/nav_bake_settings.h"
#include "core/navigation/nav_geometry.h"
#include "core/navigation/nav_mesh_hit.h"
#include "core/navigation/nav_tile_builder.h"

namespace regolith {

using NavPolyRef = uint32_t;

class NavWorld {
 public:
  explicit NavWorld(const NavBakeSettings& settings);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  const NavBakeSettings& settings() const;

  // Builds every tile from scratch. False (and an empty mesh) when nothing is walkable.
  // triangleGrounds names the ground of each triangle, for grounds that go after the bake
  // (NavTileInputs::removedGrounds); empty when none can.
  bool Bake(NavGeometry geometry, std::vector<int> triangleGrounds, const std::vector<NavObstacleBox>& obstacles);
  void Clear();
  bool hasMesh() const;
  // Changes whenever the mesh changes (bake, clear, rebuilt tiles).
  uint64_t version() const;

  // A ground added after the bake, ready for the tile builder; null without a mesh.
  std::shared_ptr<const NavGroundPiece> MakeGroundPiece(NavGeometry geometry) const;
  // True when the tiles cover the area's ground rectangle (x and z) whole.
  bool Covers(const Bounds& area) const;
  // Marks the tiles an area of the ground reaches for rebuilding (a moved obstacle marks
  // where it was and where it is).
  void MarkDirty(const Bounds& area);
  // Once a frame, at a fixed point of it: swaps in the tiles the builder thread has finished
  // (true when it did: references into them changed), then, if the thread is free, hands it
  // every tile marked since, with a copy of the inputs given.
  bool UpdateTiles(const NavTileInputs& inputs);
  // Lockstep: tiles handed over at one UpdateTiles swap in at the next, which waits for the
  // builder thread when it is not done, so when new tiles arrive depends on the frames only.
  void SetLockstep(bool lockstep);
  // True while tiles are marked, being rebuilt, or rebuilt and not swapped in yet.
  bool rebuildPending() const;
  // Blocks until the tiles handed to the builder thread are built; they swap in at the next
  // UpdateTiles. Resumes a paused thread first.
  void WaitForRebuilds();
  // Holds the builder thread before its next tile, and lets it go on.
  void PauseRebuilds();
  void ResumeRebuilds();

  bool IsValid(NavPolyRef ref) const;
  // The mesh point nearest to p inside the box p ± halfExtents (a point right above a
  // polygon within climbing height counts as on it).
  bool FindNearest(const Vec3& p, const Vec3& halfExtents, NavPolyRef& ref, Vec3& nearest);
  // The mesh point nearest to p by straight-line distance, no farther than maxDistance.
  bool SampleNearest(const Vec3& p, float maxDistance, NavPolyRef& ref, Vec3& nearest);

  enum class PathResult { None, Partial, Complete };
  // Polygon corridor from start (on startRef) toward end (on endRef). A partial corridor ends
  // at the reachable polygon nearest to the goal; `reachedEnd` is where the path ends.
  PathResult FindPath(NavPolyRef startRef, const Vec3& start, NavPolyRef endRef, const Vec3& end,
                      std::vector<NavPolyRef>& path, Vec3& reachedEnd);
  // Corners of the shortest way through the corridor, the start point first, at most
  // maxCorners of them (the first ones).
  bool Corners(const Vec3& start, const Vec3& end, const std::vector<NavPolyRef>& path, int maxCorners,
               std::vector<Vec3>& corners);
  // Slides from start toward goal along the surface, stopped and deflected by its edges.
  // `result` is on the mesh (height included); `visited` runs from startRef to the polygon
  // the result lies on.
  bool MoveAlongSurface(NavPolyRef startRef, const Vec3& start, const Vec3& goal, Vec3& result,
                        std::vector<NavPolyRef>& visited);
  // Walks a straight line over the surface; true when an edge stops it before `end`.
  bool SurfaceRay(NavPolyRef startRef, const Vec3& start, const Vec3& end, NavMeshHit& hit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace regolith
