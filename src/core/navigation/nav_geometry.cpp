/*
 * Builds triangle lists whose winding tells which side is outside, and measures upright boxes that
 * block walking. The surface and box adders append their own vertices and then index them, so
 * nothing is shared between calls and earlier indices stay valid. The bake appends one ground
 * after another to a single NavGeometry and passes bounds the first vertex of the latest to
 * measure that one alone.
 */
#include "core/navigation/nav_geometry.h"

#include <algorithm>
#include <cmath>

namespace regolith {

Bounds NavGeometry::bounds(int firstVertex) const {
  const size_t first = 3 * static_cast<size_t>(std::max(firstVertex, 0));
  // Counts floats, not vertices: firstVertex 2 starts at float 6 and needs floats 6 to 8. A start
  // past the last vertex, as after a ground that added none, gives a default Bounds.
  if (first + 2 >= vertices.size()) return {};
  Vec3 mn(vertices[first], vertices[first + 1], vertices[first + 2]);
  Vec3 mx = mn;
  for (size_t i = first + 3; i + 2 < vertices.size(); i += 3) {
    const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
    mn = Vec3::Min(mn, v);
    mx = Vec3::Max(mx, v);
  }
  return Bounds::FromMinMax(mn, mx);
}

int NavGeometry::AddVertex(const Vec3& v) {
  vertices.push_back(v.x);
  vertices.push_back(v.y);
  vertices.push_back(v.z);
  return vertexCount() - 1;
}

void NavGeometry::AddSurfaceTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const bool facesUp = Vec3::Cross(b - a, c - a).y >= 0;
  const int ia = AddVertex(a);
  const int ib = AddVertex(facesUp ? b : c);
  const int ic = AddVertex(facesUp ? c : b);
  triangles.insert(triangles.end(), {ia, ib, ic});
}

void NavGeometry::AddBox(const Vec3 (&corners)[8]) {
  Vec3 centre;
  for (const Vec3& c : corners) centre += c;
  centre /= 8.0f;
  // Taken before the corners are appended, so base + t[k] indexes this box's own vertices.
  const int base = vertexCount();
  for (const Vec3& c : corners) AddVertex(c);
  // Each face as two triangles; the winding is fixed below against the centre, so a box
  // mirrored by a negative scale still faces outwards.
  static constexpr int kFaces[6][4] = {
      {0, 2, 6, 4}, {1, 5, 7, 3},  // -x, +x
      {0, 4, 5, 1}, {2, 3, 7, 6},  // -y, +y
      {0, 1, 3, 2}, {4, 6, 7, 5},  // -z, +z
  };
  for (const auto& f : kFaces) {
    const int tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
    for (const auto& t : tris) {
      const Vec3& a = corners[t[0]];
      const Vec3& b = corners[t[1]];
      const Vec3& c = corners[t[2]];
      const Vec3 outward = (a + b + c) / 3.0f - centre;
      // A negative dot product means the triangle faces the centre, so its last two indices are
      // swapped.
      const bool keep = Vec3::Dot(Vec3::Cross(b - a, c - a), outward) >= 0;
      triangles.insert(triangles.end(), {base + t[0], base + (keep ? t[1] : t[2]), base + (keep ? t[2] : t[1])});
    }
  }
}

void NavObstacleBox::Footprint(Vec3 (&corners)[4]) const {
  const float rad = yawDegrees * Mathf::Deg2Rad;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  // A positive turn about y takes forward (+z) to right (+x).
  const Vec3 right = Vec3(c, 0, -s) * halfExtents.x;
  // At yaw 90, c is 0 and s is 1: half extents of 2 in x and 1 in z then reach 1 along world x and
  // 2 along world z.
  const Vec3 fwd = Vec3(s, 0, c) * halfExtents.z;
  corners[0] = center - right - fwd;
  corners[1] = center - right + fwd;
  corners[2] = center + right + fwd;
  corners[3] = center + right - fwd;
}

Bounds NavObstacleBox::bounds() const {
  Vec3 corners[4];
  Footprint(corners);
  Vec3 mn = corners[0];
  Vec3 mx = corners[0];
  for (const Vec3& c : corners) {
    mn = Vec3::Min(mn, c);
    mx = Vec3::Max(mx, c);
  }
  // The footprint is flat at center.y, so the height has to come from halfExtents; yaw does not
  // change it.
  mn.y = center.y - halfExtents.y;
  mx.y = center.y + halfExtents.y;
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace regolith
