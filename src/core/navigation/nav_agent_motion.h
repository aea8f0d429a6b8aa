#pragma once
// NavAgentMotion: the per-agent navigation steps the system runs over its agent array: placing
// an agent on the mesh, planning its path, steering it along its corridor (or by a velocity
// the game set), keeping the corridor in step with where the agent went, and repairing both
// after the mesh changed. Stateless; everything lives in NavAgentState.
#include "core/math/vec3.h"
#include "core/navigation/nav_agent_state.h"
#include "core/navigation/nav_world.h"

namespace regolith {

// The per-agent settings a step reads (copied from the behaviour each frame).
struct NavAgentParams {
  float speed = 3.5f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;
};

class NavAgentMotion {
 public:
  // This close to its stopping point an agent counts as there.
  static constexpr float kArriveTolerance = 1e-3f;
  // How far from a point the mesh is searched when an agent or a goal is put on it.
  static Vec3 PlaceExtents() { return {5.0f, 5.0f, 5.0f}; }

  // Puts the agent on the mesh point nearest to p; false (and off the mesh) when none is near.
  static bool Place(NavWorld& world, NavAgentState& s, const Vec3& p);
  // Plans a path from the agent to the mesh point nearest to goal. False when the goal is not
  // near the mesh (the old path stays) or no path leads anywhere (the agent has none).
  static bool Plan(NavWorld& world, NavAgentState& s, const Vec3& goal);
  static void ClearPath(NavAgentState& s);
  // Moves the agent toward p over the surface (stopped by edges), keeping its corridor.
  static void SlideTo(NavWorld& world, NavAgentState& s, const Vec3& p);
  // After the mesh changed: re-places an agent whose polygon is gone and re-plans a path that
  // crosses a rebuilt tile.
  static void Repair(NavWorld& world, NavAgentState& s);
  // One frame of motion: picks the velocity (set by the game since the last step, or steered
  // toward the path with braking to stop at the stopping distance) and moves by it.
  static void Advance(NavWorld& world, NavAgentState& s, const NavAgentParams& p, float dt);
  // Works out the steering direction and the remaining distance from the current position.
  static void UpdateCorners(NavWorld& world, NavAgentState& s);
};

}  // namespace regolith
