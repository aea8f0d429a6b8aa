#pragma once
// NavAgentState: what the navigation system keeps for one enabled agent while it simulates it.
// The system holds these in one contiguous array, stepped every frame; the NavAgent behaviour
// reads its answers (velocity, remaining distance, ...) from here.
#include <cstdint>
#include <vector>

#include "core/math/vec3.h"
#include "core/navigation/nav_world.h"

namespace regolith {

class NavAgent;

struct NavAgentState {
  NavAgent* agent = nullptr;

  // --- on the mesh
  Vec3 position;               // the simulated position (the agent's nextPosition)
  NavPolyRef poly = 0;         // the polygon under `position`; 0 while off the mesh
  uint64_t placedVersion = 0;  // mesh version of the last placement attempt

  // --- motion
  Vec3 velocity;
  Vec3 setVelocity;          // velocity given by game code since the last step...
  bool velocitySet = false;  // ...which moves the agent in the next step

  // --- the path
  bool hasPath = false;
  Vec3 destination;              // the requested goal, on the mesh
  Vec3 target;                   // where the path ends (the goal, or the nearest reachable point)
  std::vector<NavPolyRef> path;  // polygon corridor, path[0] under `position`
  size_t plannedPathSize = 0;    // corridor length when planned (it grows when pushed off)
  Vec3 steer;                    // unit direction to the next corner
  float remaining = 0;           // distance along the corners to `target`
  std::vector<Vec3> corners;     // all corners as last worked out in full, `position` first
  std::vector<float> tail;       // tail[i]: distance from corners[i] to the end along the corners

  // --- the object
  Vec3 writtenPosition;       // object position the system last set
  uint64_t writtenStamp = 0;  // object transform stamp right after that
  bool objectSynced = false;  // the object was placed by the system in its last step
  bool warnedOffMesh = false;
};

}  // namespace regolith
