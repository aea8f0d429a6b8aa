// The procedural shapes of Mesh. Faces are wound through one helper that orients each
// triangle by the outward direction it should face, so every shape winds the same way.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/math/mathf.h"
#include "core/render/mesh.h"

namespace regolith {

namespace {

// Appends vertices and triangles to one mesh, held by reference, so the mesh must outlive the
// builder. Vertex hands out indices; Tri and Quad take them back and choose the winding, so a
// shape need only list its corners and say which way is out.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(Mesh& mesh) : m_(mesh) {}

  // The three arrays grow together, so one index addresses position, normal and uv alike. Equal
  // positions are not merged: a corner that needs two normals or two uvs is simply added twice.
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(n);
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.positions.size() - 1);
  }

  // Adds the triangle facing `outward`; a degenerate one (at a pole) is left out.
  void Tri(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // The cross product is perpendicular to the triangle, and its sign tells the winding. For a 2
    // by 2 Plane the first triangle gives (0, -4, 0); against up that is negative, so p0, p1, p2
    // is stored as p0, p2, p1.
    const Vec3 face = Vec3::Cross(m_.positions[b] - m_.positions[a], m_.positions[c] - m_.positions[a]);
    // The squared length is four times the squared area, so this drops areas below about 5e-8,
    // whatever the size of the shape.
    if (face.sqrMagnitude() < 1e-14f) return;
    if (Vec3::Dot(face, outward) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // a, b, c, d in order around the quad (either way round).
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {
    // The quad is split along a-c and each half is oriented and checked by itself, so where two
    // corners coincide one half is dropped and the other stays.
    Tri(a, b, c, outward);
    Tri(a, c, d, outward);
  }
  // Left unnormalised, because Tri uses only the sign of its dot product with the face.
  Vec3 NormalSum(std::initializer_list<uint32_t> vs) const {
    Vec3 s;
    for (uint32_t v : vs) s += m_.normals[v];
    return s;
  }

 private:
  Mesh& m_;
};

// Every shape leaves through here, so Apply runs after the last vertex and index are in.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
  mesh->Apply(false);
  return mesh;
}

// Unit vector in the XZ plane: angle 0 is +X, a quarter turn is +Z. Being of unit length, it
// serves as a side normal too.
Vec3 Ring(float angleRad) { return {std::cos(angleRad), 0.0f, std::sin(angleRad)}; }

// A flat disc of the given radius at height y, facing `up` (+1) or down (-1).
void FlatDisc(ShapeBuilder& b, float radius, float y, float up, int segments) {
  const Vec3 n(0, up, 0);
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t prev = 0;
  // Runs to segments inclusive, so the last rim vertex repeats the first position and closes the
  // disc: 3 segments give a centre, 4 rim vertices and 3 triangles. Callers clamp segments to at
  // least 3, which also keeps the division valid.
  for (int i = 0; i <= segments; ++i) {
    const Vec3 d = Ring(2.0f * Mathf::kPI * static_cast<float>(i) / static_cast<float>(segments));
    const uint32_t v = b.Vertex(d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    if (i > 0) b.Tri(centre, prev, v, n);
    prev = v;
  }
}

// Rows of latitude rings joined by quads: the sphere and the capsule.
struct Latitude {
  float theta;    // from the top pole, radians
  float yOffset;  // the capsule's cylinder half height, + above and - below the middle
};

// Lays out one ring of vertices per row, top to bottom, then joins neighbouring rows. The index
// arithmetic needs a mesh that starts empty, and v needs at least two rows since it divides by
// rows.size() - 1.
std::shared_ptr<Mesh> Revolve(std::shared_ptr<Mesh> mesh, float radius, const std::vector<Latitude>& rows,
                              int segments) {
  ShapeBuilder b(*mesh);
  // One column more than segments: the seam is stored twice, with u = 0 and u = 1, so the texture
  // does not run backwards across the last quad.
  const auto columns = static_cast<uint32_t>(segments + 1);
  for (size_t j = 0; j < rows.size(); ++j) {
    const float s = std::sin(rows[j].theta), c = std::cos(rows[j].theta);
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const Vec3 d = Ring(2.0f * Mathf::kPI * u);
      // Already of unit length, and the row's yOffset is added to the position only, so the
      // capsule's caps keep the normals of a sphere.
      const Vec3 n(d.x * s, c, d.z * s);
      b.Vertex(n * radius + Vec3(0, rows[j].yOffset, 0), n,
               {u, 1.0f - static_cast<float>(j) / static_cast<float>(rows.size() - 1)});
    }
  }
  for (uint32_t j = 0; j + 1 < rows.size(); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      // With 8 segments there are 9 columns, so j = 1, i = 2 gives the corners 11, 12, 21 and 20,
      // in order around the quad.
      const uint32_t a = j * columns + i, bb = a + 1, cc = a + 1 + columns, d = a + columns;
      b.Quad(a, bb, cc, d, b.NormalSum({a, bb, cc, d}));
    }
  return Finish(std::move(mesh));
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  auto mesh = Create("Box");
  ShapeBuilder b(*mesh);
  const Vec3 half = size * 0.5f;
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  // Each face gets four vertices of its own (24 in all), which keeps the edges hard. Opposite
  // faces share the same u and v axes and would wind oppositely; Quad corrects that from n.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vec3 n = axes[axis] * sign;
      const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      // For size (2, 4, 6) and the +X face, c is (1, 0, 0), hu (0, 2, 0) and hv (0, 0, 3), so p0
      // is (1, -2, -3).
      const Vec3 c = Vec3::Scale(n, half);
      const Vec3 hu = Vec3::Scale(u, half), hv = Vec3::Scale(v, half);
      const uint32_t p0 = b.Vertex(c - hu - hv, n, {0, 0});
      const uint32_t p1 = b.Vertex(c + hu - hv, n, {1, 0});
      const uint32_t p2 = b.Vertex(c + hu + hv, n, {1, 1});
      const uint32_t p3 = b.Vertex(c - hu + hv, n, {0, 1});
      b.Quad(p0, p1, p2, p3, n);
    }
  return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = Create("Cylinder");
  ShapeBuilder b(*mesh);
  const float hy = height * 0.5f;
  uint32_t prevBottom = 0, prevTop = 0;
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 d = Ring(2.0f * Mathf::kPI * u);
    const uint32_t bottom = b.Vertex(d * radius - Vec3(0, hy, 0), d, {u, 0});
    const uint32_t top = b.Vertex(d * radius + Vec3(0, hy, 0), d, {u, 1});
    if (i > 0) b.Quad(prevBottom, bottom, top, prevTop, b.NormalSum({prevBottom, bottom}));
    prevBottom = bottom;
    prevTop = top;
  }
  // The caps add their own rim vertices with vertical normals; sharing the wall's would shade the
  // rim as if it were rounded.
  FlatDisc(b, radius, hy, 1.0f, segments);
  FlatDisc(b, radius, -hy, -1.0f, segments);
  return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments) {
  // With a single ring both rows would be poles and every triangle would collapse.
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  std::vector<Latitude> rows;
  for (int j = 0; j <= rings; ++j)
    rows.push_back({Mathf::kPI * static_cast<float>(j) / static_cast<float>(rings), 0.0f});
  auto mesh = Create("Sphere");
  return Revolve(std::move(mesh), radius, rows, segments);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 4);
  // The height includes both caps: radius 0.5 and height 2 leave a half cylinder of 0.5. A height
  // of 2 * radius or less gives 0, and the shape is a sphere.
  const float halfCylinder = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
  const int capRings = std::max(2, segments / 4);
  std::vector<Latitude> rows;
  for (int j = 0; j <= capRings; ++j)
    rows.push_back({0.5f * Mathf::kPI * static_cast<float>(j) / static_cast<float>(capRings), halfCylinder});
  // The equator appears in both loops, once at each offset, and the quads between those two rows
  // are the cylinder wall. When halfCylinder is 0 they have no area and Tri drops them.
  for (int j = 0; j <= capRings; ++j)
    rows.push_back({0.5f * Mathf::kPI * (1.0f + static_cast<float>(j) / static_cast<float>(capRings)), -halfCylinder});
  auto mesh = Create("Capsule");
  return Revolve(std::move(mesh), radius, rows, segments);
}

std::shared_ptr<Mesh> Mesh::Plane(float sizeX, float sizeZ) {
  auto mesh = Create("Plane");
  ShapeBuilder b(*mesh);
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  const Vec3 up = Vec3::up();
  const uint32_t p0 = b.Vertex({-hx, 0, -hz}, up, {0, 0});
  const uint32_t p1 = b.Vertex({hx, 0, -hz}, up, {1, 0});
  const uint32_t p2 = b.Vertex({hx, 0, hz}, up, {1, 1});
  const uint32_t p3 = b.Vertex({-hx, 0, hz}, up, {0, 1});
  b.Quad(p0, p1, p2, p3, up);
  return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  auto mesh = Create("Disc");
  ShapeBuilder b(*mesh);
  FlatDisc(b, radius, 0, 1.0f, std::max(segments, 3));
  return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = Create("Cone");
  ShapeBuilder b(*mesh);
  const float hy = height * 0.5f;
  // The side's normal leans up by the slope: (h cos, r, h sin), normalised.
  auto sideNormal = [&](float angle) {
    // For height 4 and radius 3, angle 0 gives (4, 3, 0) / 5 = (0.8, 0.6, 0), at right angles to
    // the slope (-3, 4, 0).
    const Vec3 d = Ring(angle);
    return Vec3(d.x * height, radius, d.z * height).normalized();
  };
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * Mathf::kPI * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * Mathf::kPI * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const uint32_t v0 = b.Vertex(Ring(a0) * radius - Vec3(0, hy, 0), sideNormal(a0), {u0, 0});
    const uint32_t v1 = b.Vertex(Ring(a1) * radius - Vec3(0, hy, 0), sideNormal(a1), {u1, 0});
    const Vec3 mid = sideNormal(0.5f * (a0 + a1));
    // The tip has no single normal, so each side adds its own tip vertex with the normal of its
    // middle angle.
    const uint32_t tip = b.Vertex({0, hy, 0}, mid, {0.5f * (u0 + u1), 1});
    b.Tri(v0, v1, tip, mid);
  }
  FlatDisc(b, radius, -hy, -1.0f, segments);
  return Finish(std::move(mesh));
}

}  // namespace regolith
