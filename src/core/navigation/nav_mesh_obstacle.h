#pragma once
// NavMeshObstacle: a box that agents walk around: `center` and `size` in this object's space,
// turned with the object about the vertical axis (tilts are ignored). An obstacle present at
// the bake is part of the mesh; one enabled, moved, resized, disabled or removed later makes the
// navigation system rebuild the tiles it reaches (checked once a frame, in the navigation step;
// built off the frame) and agents whose path crossed them plan again when the new tiles swap in.
#include "core/math/vec3.h"
#include "core/navigation/nav_geometry.h"
#include "core/scene/behaviour.h"

namespace regolith {

class NavMeshSystem;

class NavMeshObstacle : public Behaviour {
 public:
  Vec3 center;
  Vec3 size{1.0f, 1.0f, 1.0f};

  // The box in world space as it is now.
  NavObstacleBox box() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavMeshSystem;
  NavMeshSystem* system_ = nullptr;
  int slot_ = -1;
};

}  // namespace regolith
