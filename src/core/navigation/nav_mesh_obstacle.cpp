#include "core/navigation/nav_mesh_obstacle.h"

#include <cmath>

#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"

namespace regolith {

NavObstacleBox NavMeshObstacle::box() const {
  const SceneObject& o = gameObject();
  const Vec3 fwd = o.forward();
  NavObstacleBox b;
  b.center = o.TransformPoint(center);
  const Vec3 s = o.lossyScale();
  b.halfExtents = Vec3(std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)) * 0.5f;
  // Yaw of the object's forward; a forward pointing straight up or down falls back to its up.
  const Vec3 flat = std::fabs(fwd.x) + std::fabs(fwd.z) > 1e-4f ? fwd : o.up() * (fwd.y > 0 ? -1.0f : 1.0f);
  b.yawDegrees = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;
  return b;
}

void NavMeshObstacle::OnEnable() {
  if (auto* system = scene().GetSystem<NavMeshSystem>()) system->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->RemoveObstacle(*this);
}

void NavMeshObstacle::OnDestroy() {
  if (system_) system_->RemoveObstacle(*this);
}

}  // namespace regolith
