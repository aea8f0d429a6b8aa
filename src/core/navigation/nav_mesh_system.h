#pragma once
// NavMeshSystem: the scene's navigation service. Bakes the navigation mesh when a scene has
// loaded, from every enabled NavMeshGround and NavMeshObstacle on an active object; in the
// navigation phase of each frame it first takes in ground and obstacle changes (marking the
// tiles they reach for rebuilding), swaps in the tiles rebuilt since the last frame
// (re-planning the agents whose paths crossed them), then moves every enabled NavAgent. Owns
// the mesh, the agents' simulation state (one contiguous array), the list of obstacles and the
// list of grounds (with the geometry of those added after the bake). The NavMesh facade asks
// the active scene's system.
//
// The mesh is tiled (tiles of NavBakeSettings::tileSize cells, rebuilt one by one from the
// kept ground triangles when an obstacle or a ground changes), with a height detail, so agents
// follow the relief of a terrain and the floors of every storey. Rebuilds run on a thread of
// their own, so such a change costs the frame next to nothing: until the new tiles swap in (a
// few milliseconds later, at the start of a navigation step) agents walk and queries answer on
// the old ones. The bake at load is done in the call.
#include <memory>
#include <vector>

#include "core/math/vec3.h"
#include "core/navigation/nav_bake_settings.h"
#include "core/navigation/nav_mesh_hit.h"
#include "core/scene/scene.h"

namespace regolith {

class NavAgent;
class NavMeshGround;
class NavMeshObstacle;
class NavWorld;
struct NavAgentState;

class NavMeshSystem : public System {
 public:
  explicit NavMeshSystem(const NavBakeSettings& settings = {});
  ~NavMeshSystem() override;

  static constexpr FramePhase kPhase = FramePhase::Navigation;
  void Step(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

  // Bakes again from the grounds and obstacles the scene has now (for content that builds its
  // ground late). Agents are put on the new mesh and plan their paths again. False when there
  // is nothing walkable.
  bool Bake(Scene& scene);
  bool hasMesh() const;
  const NavBakeSettings& settings() const;

  // --- rebuilds in flight (for tests and tools that need the mesh as the obstacles are now)
  // True while ground or obstacle changes wait for their tiles to be rebuilt or swapped in.
  bool rebuildPending() const;
  // Blocks until the tiles being rebuilt are built; they swap in at the next navigation step.
  // Changes made since that step are still to be handed over (rebuildPending says so).
  void WaitForRebuilds();
  // Holds the rebuilds before their next tile, so the old tiles stay; WaitForRebuilds resumes.
  void PauseRebuilds();
  void ResumeRebuilds();
  // Reproducible runs (a fixed clock: headless, or a replayed script): the tiles rebuilt for the
  // ground and obstacle changes taken in at one navigation step swap in at the next, waiting for
  // the builder thread there if need be, so a replay walks the same paths frame for frame. Off,
  // they swap in at the first step after they are built (the window, where a wait would be a
  // hitch).
  void SetLockstepRebuilds(bool lockstep);

  // --- queries (see NavMesh)
  bool SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance);
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
  bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit);

 private:
  friend class NavAgent;
  friend class NavMeshObstacle;
  friend class NavMeshGround;
  struct Impl;

  void AddAgent(NavAgent& agent);
  void RemoveAgent(NavAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  void AddGround(NavMeshGround& ground);
  void RemoveGround(NavMeshGround& ground);
  NavAgentState* StateOf(const NavAgent& agent);
  NavWorld& world();
  // Writes the agent's mesh position to its object (when it moves its object).
  void SyncObject(NavAgentState& state, float dt);

  std::unique_ptr<Impl> impl_;
};

}  // namespace regolith
