#pragma once
// NavMesh: navigation mesh queries for game code, on the active scene's NavMeshSystem. Without
// a scene, a system or a baked mesh every query fails without a log line.
#include <vector>

#include "core/math/vec3.h"
#include "core/navigation/nav_mesh_hit.h"

namespace regolith {

class NavMesh {
 public:
  // Every area. The mesh has one walkable area (bit 0); a mask without it finds nothing.
  static constexpr int AllAreas = -1;

  // The mesh point nearest to `point` (straight-line distance) within maxDistance: true with
  // hit.position, hit.distance and hit.hit set; false with hit.hit false and an infinite
  // hit.distance.
  static bool SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
  // Corners of the shortest way over the mesh between the mesh points nearest to `from` and
  // `to` (searched within a few metres), `from`'s first. True when it reaches `to`; when it
  // cannot, the corners lead to the reachable point nearest to it and the answer is false.
  static bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
  // Walks a straight line over the surface from the mesh point under `from` toward `to`. True
  // when an edge stops it first: hit.position is where, hit.normal the edge's normal. False when
  // the way is clear (hit.position is `to` on the mesh). A start off the mesh, or no mesh at
  // all, counts as stopped at once (true, hit.distance 0).
  static bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit);
};

}  // namespace regolith
