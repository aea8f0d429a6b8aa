#pragma once
// MeshBuilder: composes one mesh out of placed, coloured copies of the procedural shapes, so a
// part-based model (a wall with its window frame, a turret's base) is one renderer: one draw,
// and one switch for the visibility rules that toggle "the variant's renderer".
#include <string>

#include "core/math/color.h"
#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/render/mesh.h"

namespace regolith {

class MeshBuilder {
 public:
  // Appends `shape` turned by `rotation` and moved to `position`, every vertex coloured `color`.
  MeshBuilder& Add(const Mesh& shape, const Vec3& position, const Color& color,
                   const Quat& rotation = Quat::identity());
  // A box of `size` centred at `center`.
  MeshBuilder& Box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation = Quat::identity());
  // A box spanning the two corners.
  MeshBuilder& BoxMinMax(const Vec3& min, const Vec3& max, const Color& color);
  MeshBuilder& Cylinder(const Vec3& center, float radius, float height, const Color& color, int segments = 16,
                        const Quat& rotation = Quat::identity());

  MeshPtr Build(std::string name) const;

 private:
  Mesh mesh_;
};

}  // namespace regolith
