/*
 * Lets game code steer an agent whose working state lives in the navigation system. Enabling
 * registers the agent there, and the calls look that state up afresh through system_, using a
 * fallback when there is none. NavAgentMotion does the planning and placing on that state; the
 * agent itself keeps its settings and the last goal.
 */
#include "core/navigation/nav_agent.h"

#include "core/navigation/nav_agent_motion.h"
#include "core/navigation/nav_agent_state.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"

namespace regolith {

void NavAgent::OnEnable() {
  if (auto* system = scene().GetSystem<NavMeshSystem>()) system->AddAgent(*this);
}

void NavAgent::OnDisable() {
  if (system_) system_->RemoveAgent(*this);
}

void NavAgent::OnDestroy() {
  if (system_) system_->RemoveAgent(*this);
}

bool NavAgent::SetDestination(const Vec3& target) {
  NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  // A poly of 0 means the agent is off the mesh, so a path would have no start.
  if (!s || !s->poly) return false;
  if (!NavAgentMotion::Plan(system_->world(), *s, target)) return false;
  // Copied from the state rather than from target, and only after a successful plan, so a failed
  // call leaves destination() at the earlier goal.
  destination_ = s->destination;
  return true;
}

bool NavAgent::hasPath() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  return s && s->hasPath;
}

float NavAgent::remainingDistance() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  return s && s->hasPath ? s->remaining : 0.0f;
}

void NavAgent::ResetPath() {
  if (NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr) NavAgentMotion::ClearPath(*s);
}

Vec3 NavAgent::desiredVelocity() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  if (!s || !s->hasPath || s->remaining <= stoppingDistance + NavAgentMotion::kArriveTolerance) return Vec3::zero();
  return s->steer * speed;
}

Vec3 NavAgent::velocity() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  return s ? s->velocity : Vec3::zero();
}

void NavAgent::SetVelocity(const Vec3& v) {
  NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  if (!s) return;
  // velocity() reports the new value at once; the separate copy and its flag let even a zero
  // velocity count as set.
  s->velocity = v;
  s->setVelocity = v;
  s->velocitySet = true;
}

Vec3 NavAgent::nextPosition() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  if (s && s->poly) return s->position;
  // Without a mesh position the point is derived from the object: at y = 3 with a baseOffset of 1
  // it is y = 2.
  return gameObject().position() - Vec3(0, baseOffset, 0);
}

bool NavAgent::Warp(const Vec3& position) {
  NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  if (!s) return false;
  NavWorld& world = system_->world();
  if (!NavAgentMotion::Place(world, *s, position)) {
    NavAgentMotion::ClearPath(*s);
    return false;
  }
  // The old route began at the previous place, so it is planned again to the same goal; Warp still
  // returns true if that plan fails.
  if (s->hasPath) NavAgentMotion::Plan(world, *s, s->destination);
  system_->SyncObject(*s, 0);
  return true;
}

bool NavAgent::isOnNavMesh() const {
  const NavAgentState* s = system_ ? system_->StateOf(*this) : nullptr;
  return s && s->poly != 0;
}

}  // namespace regolith
