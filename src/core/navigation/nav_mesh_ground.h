#pragma once
// NavMeshGround: marks walkable ground for the navigation bake. By default a box: this object's
// transform with `center` and `size` in its own space; its top is walkable (if not too steep),
// its sides are walls and its edges drops. Content that shapes ground itself (a terrain with
// relief) gives world-space triangles instead with SetTriangles. Owns its copy of them.
//
// Ground may come and go while the game runs, as obstacles do (a built floor, a stair's ramp):
// one enabled after the bake is taken in at the next navigation step, and one disabled or
// removed after the bake is left out; either rebuilds the tiles it reaches off the frame. It
// is walkable where it lies over the baked tiles (which are laid over the ground of the bake),
// at any height. A ground is read when it is taken in: moving or reshaping one later changes
// nothing until it is enabled again or NavMeshSystem::Bake runs again.
#include <string>
#include <vector>

#include "core/math/vec3.h"
#include "core/navigation/nav_geometry.h"
#include "core/scene/behaviour.h"

namespace regolith {

class NavMeshSystem;

class NavMeshGround : public Behaviour {
 public:
  Vec3 center;
  Vec3 size{10.0f, 1.0f, 10.0f};

  // Replaces the box by these triangles: world-space corners, three indices per triangle, in
  // either winding (each counts from the side that faces up). A triangle with an index out of
  // range or a corner that is not a finite number is skipped, as are indices left over after
  // the last whole triangle; one error line says how many. Empty lists go back to the box.
  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
  bool hasTriangles() const { return !indices_.empty(); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  // Adds this ground's triangles to a bake.
  void AppendTo(NavGeometry& geometry) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavMeshSystem;
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;  // only whole, checked triangles
  NavMeshSystem* system_ = nullptr;
  int slot_ = -1;
};

}  // namespace regolith
