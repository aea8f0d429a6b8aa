#pragma once
// A headless scene with the navigation system and helpers to lay out ground, obstacles and
// agents in it. Ground boxes are placed so that their top is at y = 0.
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/math/quat.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith::test {

constexpr float kDt = 1.0f / 60;
// The mesh ends about this far inside the edge of a ground box: the edge cells are a drop, and
// the agent's radius is kept clear of it.
constexpr float kEdgeInset = 0.8f;

inline SceneObject* AddGround(Scene& scene, float centerX, float centerZ, float sizeX, float sizeZ) {
  SceneObject* o = scene.CreateObject("ground");
  o->SetPosition({centerX, -0.5f, centerZ});
  o->AddComponent<NavMeshGround>()->size = {sizeX, 1.0f, sizeZ};
  return o;
}

// A box standing on the ground (bottom at y = 0).
inline NavMeshObstacle* AddObstacle(Scene& scene, Vec3 footCenter, Vec3 size, float yaw = 0) {
  SceneObject* o = scene.CreateObject("obstacle");
  o->SetPositionAndRotation({footCenter.x, size.y * 0.5f, footCenter.z}, Quat::Euler(0, yaw, 0));
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->size = size;
  return obstacle;
}

inline NavAgent* AddAgent(Scene& scene, Vec3 position) {
  SceneObject* o = scene.CreateObject("agent");
  o->SetPosition(position);
  return o->AddComponent<NavAgent>();
}

struct NavScene {
  Scene scene;
  NavMeshSystem* nav = nullptr;

  explicit NavScene(std::function<void(Scene&)> build) {
    Time::Reset();
    nav = &scene.AddSystem<NavMeshSystem>();
    scene.SetBuilder(std::move(build));
    scene.Load();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(kDt);
  }
  // Steps until every obstacle change so far has its tiles rebuilt and swapped in, waiting for
  // the rebuilds before each step, so the mesh catches up in as few frames as it can.
  void RunUntilRebuilt() {
    do {
      nav->WaitForRebuilds();
      Run(1);
    } while (nav->rebuildPending());
  }
  // Steps until `done` holds (checked after every frame) or `maxFrames` ran; true if it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < maxFrames; ++i) {
      scene.Step(kDt);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
};

inline float Flat(const Vec3& a, const Vec3& b) { return Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

inline float PathLength(const std::vector<Vec3>& corners) {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
  return sum;
}

// Ground distance from p to the turned footprint of the obstacle (0 inside it).
inline float DistanceToFootprint(const NavMeshObstacle& o, const Vec3& p) {
  const NavObstacleBox b = o.box();
  const Vec3 local = Quat::Inverse(Quat::Euler(0, b.yawDegrees, 0)) * (p - b.center);
  const float dx = std::max(0.0f, std::fabs(local.x) - b.halfExtents.x);
  const float dz = std::max(0.0f, std::fabs(local.z) - b.halfExtents.z);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace regolith::test
