#pragma once
// NavGeometry: the world-space triangle soup a navigation mesh is baked from, and
// NavObstacleBox: a box that blocks walking. Plain values: the grounds and obstacles of a
// scene describe themselves with these, the tile builder voxelises them.
#include <vector>

#include "core/math/bounds.h"
#include "core/math/vec3.h"

namespace regolith {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle, wound so that the
                                // cross product of (b - a) and (c - a) points out of the solid

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  bool empty() const { return triangles.empty(); }
  // The box around the vertices from firstVertex on (all of them by default).
  Bounds bounds(int firstVertex = 0) const;

  int AddVertex(const Vec3& v);
  // A triangle of a surface seen from above (terrain): wound to face up whatever its order.
  void AddSurfaceTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A closed box given by its eight corners, corner i at (i & 1 ? +x : -x, i & 2 ? +y : -y,
  // i & 4 ? +z : -z) of its own axes; every face wound outwards.
  void AddBox(const Vec3 (&corners)[8]);
};

struct NavObstacleBox {
  Vec3 center;
  Vec3 halfExtents;      // along the box's own axes (after the turn)
  float yawDegrees = 0;  // turn about the vertical axis; other turns are ignored

  // Corners of the footprint on the ground plane (y = center.y), in order around the box.
  void Footprint(Vec3 (&corners)[4]) const;
  // The axis-aligned box around the turned box.
  Bounds bounds() const;
  friend bool operator==(const NavObstacleBox&, const NavObstacleBox&) = default;
};

}  // namespace regolith
