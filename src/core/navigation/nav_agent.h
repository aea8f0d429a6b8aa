#pragma once
// NavAgent: moves its object over the navigation mesh. SetDestination plans the path at once
// (pathPending() is always false and remainingDistance() is already the distance along the
// path when it returns); every frame, in the navigation step, the agent follows the path,
// accelerating up to `speed` and braking so that it stops at `stoppingDistance` from the end.
// A velocity the game sets (root motion does, every frame) moves the agent by it in the next
// navigation step instead. The agent stays on the mesh: it snaps to the nearest mesh point when
// enabled and slides along edges. Owns no mesh data; the navigation system simulates it.
//
// Switches: `updatePosition` false keeps the object where it is while nextPosition() still
// advances; `updateRotation` turns the object toward where it moves, at `angularSpeed`. A
// stopped agent (`isStopped`) keeps its path but does not follow it (a velocity set by the
// game still moves it). A disabled agent neither plans nor moves and drops its path.
// `radius` and `height` describe the body; the mesh is baked for the system's agent size.
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace regolith {

class NavMeshSystem;

class NavAgent : public Behaviour {
 public:
  float speed = 3.5f;             // metres per second along the path
  float angularSpeed = 120.0f;    // degrees per second (when turning the object)
  float acceleration = 8.0f;      // metres per second squared, speeding up and braking
  float stoppingDistance = 0.0f;  // stop this far from the end of the path
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // the object stands this high above the mesh point
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  // Plans a path to the mesh point nearest to `target`. False (and nothing logged) when the
  // agent is disabled or off the mesh, or the target is not near the mesh.
  bool SetDestination(const Vec3& target);
  // The goal of the last successful SetDestination, on the mesh.
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return false; }
  bool hasPath() const;
  // Along the path to its end; 0 without a path.
  float remainingDistance() const;
  void ResetPath();

  // Toward the next corner of the path at `speed`; zero within the stopping distance of the
  // end and without a path.
  Vec3 desiredVelocity() const;
  Vec3 velocity() const;
  // Moves the agent by `v` in the next navigation step (this frame's, when set before it),
  // kept on the mesh. Later steps without a new velocity steer on from it.
  void SetVelocity(const Vec3& v);

  // Where the agent is on the mesh (the object follows it when updatePosition is set).
  Vec3 nextPosition() const;
  // Puts the agent on the mesh point nearest to `position`; a path is planned again from there.
  bool Warp(const Vec3& position);
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavMeshSystem;
  NavMeshSystem* system_ = nullptr;
  int slot_ = -1;
  Vec3 destination_;
};

}  // namespace regolith
