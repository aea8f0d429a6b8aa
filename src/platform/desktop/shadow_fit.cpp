#include "platform/desktop/shadow_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace regolith {

namespace {

// A convex box with eight corners numbered by three bits (0..7): its faces hold the corners
// that agree on one bit, its edges join corners that differ in one bit. A view-frustum slice
// (bit 2: near or far, bit 1: left or right, bit 0: bottom or top) and an axis-aligned box
// (bits x, y, z) both are one.
struct Hexahedron {
  std::array<Vec3, 8> corners;

  struct Plane {
    Vec3 normal;  // towards the inside
    float d = 0;  // Dot(normal, p) + d >= 0 inside
  };

  std::array<Plane, 6> Planes() const {
    Vec3 middle;
    for (const Vec3& c : corners) middle += c;
    middle *= 1.0f / 8.0f;
    std::array<Plane, 6> planes;
    for (int bit = 0; bit < 3; ++bit)
      for (int side = 0; side < 2; ++side) {
        // Three corners of the face, then the normal turned to the middle.
        int face[4], n = 0;
        for (int i = 0; i < 8; ++i)
          if (((i >> bit) & 1) == side) face[n++] = i;
        const Vec3 &a = corners[static_cast<size_t>(face[0])], &b = corners[static_cast<size_t>(face[1])],
                   &c = corners[static_cast<size_t>(face[3])];
        Vec3 normal = Vec3::Cross(b - a, c - a).normalized();
        if (Vec3::Dot(normal, middle - a) < 0) normal = -normal;
        planes[static_cast<size_t>(bit * 2 + side)] = {normal, -Vec3::Dot(normal, a)};
      }
    return planes;
  }
};

// Points on the edges of two hexahedra: at most two per edge of each, so a fixed array (the
// fit runs every frame and allocates nothing).
struct EdgePoints {
  std::array<Vec3, 2 * 12 * 2> points;
  size_t count = 0;
  void Add(const Vec3& p) { points[count++] = p; }
  const Vec3* begin() const { return points.data(); }
  const Vec3* end() const { return points.data() + count; }
};

Hexahedron BoxCorners(const Bounds& box) {
  Hexahedron h;
  const Vec3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 8; ++i)
    h.corners[static_cast<size_t>(i)] = Vec3(i & 4 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 1 ? hi.z : lo.z);
  return h;
}

// Adds the ends of the part of every edge of `a` that lies inside `b`.
void AddEdgesInside(const Hexahedron& a, const std::array<Hexahedron::Plane, 6>& b, EdgePoints& out) {
  for (int i = 0; i < 8; ++i)
    for (int bit = 0; bit < 3; ++bit) {
      if ((i >> bit) & 1) continue;
      const Vec3 p = a.corners[static_cast<size_t>(i)], q = a.corners[static_cast<size_t>(i | (1 << bit))];
      float t0 = 0, t1 = 1;
      for (const Hexahedron::Plane& plane : b) {
        const float dp = Vec3::Dot(plane.normal, p) + plane.d, dq = Vec3::Dot(plane.normal, q) + plane.d;
        if (dp < 0 && dq < 0) {
          t0 = 1;
          t1 = 0;
          break;
        }
        if (dp < 0) t0 = std::max(t0, dp / (dp - dq));
        if (dq < 0) t1 = std::min(t1, dp / (dp - dq));
      }
      if (t0 > t1) continue;
      out.Add(p + (q - p) * t0);
      out.Add(p + (q - p) * t1);
    }
}

// The corners of the part of `slice` inside `box`: every corner of their intersection lies on
// an edge of one of them, inside the other. Empty when they do not meet.
EdgePoints CutToBox(const Hexahedron& slice, const Bounds& box) {
  const Hexahedron boxCorners = BoxCorners(box);
  EdgePoints points;
  AddEdgesInside(slice, boxCorners.Planes(), points);
  AddEdgesInside(boxCorners, slice.Planes(), points);
  return points;
}

}  // namespace

ShadowFit ShadowFit::Compute(const Mat4& cameraView, const Mat4& cameraProjection, const Vec3& lightDirection,
                             float distance, int mapSize, float casterMargin, const Bounds* receivers) {
  // The projection gives near and far back: z_ndc = A + B / z_view, so z = B / (ndc - A).
  const float a = cameraProjection(2, 2), b = cameraProjection(2, 3);
  const bool perspective = cameraProjection(3, 2) != 0;
  float nearZ = perspective ? b / (-1.0f - a) : (-1.0f - b) / a;
  float farZ = perspective ? b / (1.0f - a) : (1.0f - b) / a;
  farZ = std::min(farZ, nearZ + std::max(distance, 0.01f));

  // Corners of the slice in view space, then in the world.
  const Mat4 cameraToWorld = cameraView.inverse();
  Hexahedron slice;
  size_t n = 0;
  for (float z : {nearZ, farZ}) {
    const float hx = perspective ? z / cameraProjection(0, 0) : 1.0f / cameraProjection(0, 0);
    const float hy = perspective ? z / cameraProjection(1, 1) : 1.0f / cameraProjection(1, 1);
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) slice.corners[n++] = cameraToWorld.MultiplyPoint3x4(Vec3(sx * hx, sy * hy, z));
  }
  EdgePoints points;
  if (receivers) {
    // A flat box (the ground alone) would cut the slice to nothing through rounding.
    Bounds box = *receivers;
    box.Expand(0.2f);
    points = CutToBox(slice, box);
  }
  if (points.count == 0)
    for (const Vec3& c : slice.corners) points.Add(c);
  Bounds extent{points.points[0], Vec3::zero()};
  for (const Vec3& c : points) extent.Encapsulate(c);
  Vec3 centre = extent.center;
  float radius = 0;
  for (const Vec3& c : points) radius = std::max(radius, Vec3::Distance(c, centre));
  radius = std::ceil(radius * 16.0f) / 16.0f;  // steady size: no shimmer from rounding noise

  Vec3 dir = lightDirection.normalized();
  if (dir.sqrMagnitude() == 0) dir = Vec3::down();
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();

  ShadowFit fit;
  fit.radius = radius;
  fit.texelWorld = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));

  // Snap the centre to the texel grid in light space.
  const Mat4 axes = Mat4::LookAt(Vec3::zero(), dir, up);
  Vec3 lc = axes.MultiplyPoint3x4(centre);
  lc.x = std::floor(lc.x / fit.texelWorld) * fit.texelWorld;
  lc.y = std::floor(lc.y / fit.texelWorld) * fit.texelWorld;
  centre = axes.inverse().MultiplyPoint3x4(lc);

  const float back = radius + casterMargin;
  fit.view = Mat4::LookAt(centre - dir * back, centre, up);
  fit.projection = Mat4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  fit.viewProjection = fit.projection * fit.view;
  return fit;
}

}  // namespace regolith
