/*
 * Collects placed, coloured shapes into one growing mesh. The shape helpers each generate a mesh
 * and hand it to Add, which appends its vertices and shifted indices to mesh_; Build then copies
 * the total into a fresh mesh.
 */
#include "content/mesh_builder.h"

#include "core/render/mesh_renderer.h"

namespace regolith {

MeshBuilder& MeshBuilder::Add(const Mesh& shape, const Vec3& position, const Color& color, const Quat& rotation) {
  // Taken before the loop adds vertices: a shape's indices count from its own first vertex, so
  // with 24 vertices already stored its index 3 must become 27.
  const auto base = static_cast<uint32_t>(mesh_.positions.size());
  for (size_t i = 0; i < shape.positions.size(); ++i) {
    mesh_.positions.push_back(position + rotation * shape.positions[i]);
    // A shape short of normals or uvs gets defaults, which keeps every vertex array as long as
    // positions. Normals are turned but not moved, being directions.
    mesh_.normals.push_back(i < shape.normals.size() ? rotation * shape.normals[i] : Vec3::up());
    mesh_.uvs.push_back(i < shape.uvs.size() ? shape.uvs[i] : Vec2(0, 0));
    mesh_.colors.push_back(color);
  }
  for (uint32_t index : shape.indices) mesh_.indices.push_back(base + index);
  return *this;
}

MeshBuilder& MeshBuilder::Box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation) {
  return Add(*Mesh::Box(size), center, color, rotation);
}

MeshBuilder& MeshBuilder::BoxMinMax(const Vec3& min, const Vec3& max, const Color& color) {
  // Corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and size (2, 4, 6); swapped corners
  // would give a negative size.
  return Box((min + max) * 0.5f, max - min, color);
}

MeshBuilder& MeshBuilder::Cylinder(const Vec3& center, float radius, float height, const Color& color, int segments,
                                   const Quat& rotation) {
  return Add(*Mesh::Cylinder(radius, height, segments), center, color, rotation);
}

// Leaves mesh_ untouched, so the builder can take more shapes and build again without changing
// meshes it returned earlier.
MeshPtr MeshBuilder::Build(std::string name) const {
  auto mesh = Mesh::Create(std::move(name));
  mesh->positions = mesh_.positions;
  mesh->normals = mesh_.normals;
  mesh->uvs = mesh_.uvs;
  mesh->colors = mesh_.colors;
  mesh->indices = mesh_.indices;
  mesh->Apply();
  return mesh;
}

SceneObject* ModelPart(SceneObject& parent, const std::string& name, const Vec3& at, const MeshPtr& mesh,
                       const MaterialPtr& material) {
  SceneObject* o = parent.scene().CreateObject(name, &parent);
  o->SetLocalPosition(at);
  if (mesh) o->AddComponent<MeshRenderer>(mesh, material);
  return o;
}

}  // namespace regolith
