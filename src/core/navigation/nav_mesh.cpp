/*
 * Forwards each query to the active scene's NavMeshSystem, looked up on every call so no pointer
 * outlives a scene change. Without a system the output is still overwritten, so callers do not
 * read an earlier answer.
 */
#include "core/navigation/nav_mesh.h"

#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"

namespace regolith {

namespace {
NavMeshSystem* ActiveSystem() { return Scene::active() ? Scene::active()->GetSystem<NavMeshSystem>() : nullptr; }
}  // namespace

bool NavMesh::SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
  NavMeshSystem* system = ActiveSystem();
  // The system's own query takes no mask, so it is tested here: 2 fails, while -1 has bit 0 set
  // and passes.
  if (!system || (areaMask & 1) == 0) {
    hit = {};
    hit.distance = Mathf::Infinity;
    return false;
  }
  return system->SamplePosition(point, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  NavMeshSystem* system = ActiveSystem();
  if (!system) {
    corners.clear();
    return false;
  }
  return system->CalculatePath(from, to, corners);
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) {
  NavMeshSystem* system = ActiveSystem();
  if (!system) {
    hit = {};
    hit.position = from;
    hit.hit = true;
    return true;
  }
  return system->Raycast(from, to, hit);
}

}  // namespace regolith
