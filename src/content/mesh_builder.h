#pragma once
// MeshBuilder: composes one mesh out of placed, coloured copies of the procedural shapes, so a
// part-based model (a wall with its window frame, a turret's base) is one renderer: one draw,
// and one switch for the visibility rules that toggle "the variant's renderer".
#include <string>

#include "core/math/color.h"
#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/render/material.h"
#include "core/render/mesh.h"
#include "core/scene/scene.h"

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

// One part of a model of parts: a child of `parent` at local `at`, drawing `mesh` with `material`
// when there is a mesh (without one, a bare pivot that turns or moves what hangs below it).
SceneObject* ModelPart(SceneObject& parent, const std::string& name, const Vec3& at, const MeshPtr& mesh,
                       const MaterialPtr& material);

}  // namespace regolith
