#pragma once
// Mesh: triangle geometry in the object's local space, shared (std::shared_ptr) by the
// renderers that draw it. It owns its vertex arrays (positions; optional normals, texture
// coordinates and colours, one per position) and its index list, three per triangle.
//
// Winding: a triangle (a, b, c) faces the side Cross(b - a, c - a) points to, which in the
// engine's left-handed axes means its corners run clockwise seen from the front; the backend
// culls the other side.
//
// The procedural shapes are centred on the origin (the plane lies in y = 0, facing up) with
// cylinder, capsule and cone standing along y. Custom meshes (terrain) fill the arrays and call
// Apply, which checks them and recomputes bounds (and normals when asked).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty, or one per position
  std::vector<Vec2> uvs;          // empty, or one per position
  std::vector<Color> colors;      // empty, or one per position
  std::vector<uint32_t> indices;  // three per triangle

  static std::shared_ptr<Mesh> Create(std::string name);

  // Checks that the arrays fit together (optional arrays empty or as long as positions, index
  // count a multiple of three, every index in range). On success recomputes the bounds, the
  // normals when asked or when there are none, and counts a new version for the backend. On
  // failure logs what is wrong, returns false and changes nothing.
  bool Apply(bool recalculateNormals = false);
  // Smooth normals: each vertex gets the area-weighted sum of the faces around it.
  void RecalculateNormals();
  void RecalculateBounds();

  const Bounds& bounds() const { return bounds_; }  // local space, as of the last Apply
  uint64_t version() const { return version_; }     // new with every successful Apply, unique among meshes
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }

  // --- procedural shapes (already applied)
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3::one());
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 16, int segments = 24);
  // `height` is the full height, caps included (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::shared_ptr<Mesh> Plane(float sizeX = 10.0f, float sizeZ = 10.0f);
  // A flat round face at y = 0 facing up: `segments` triangles (a blob of shade, a marker).
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
  // Base at y = -height / 2, tip at +height / 2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

 private:
  Bounds bounds_{};
  uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace regolith
