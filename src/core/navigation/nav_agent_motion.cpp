#include "core/navigation/nav_agent_motion.h"

#include <algorithm>
#include <cmath>

namespace regolith {

namespace {

constexpr float kArrived = NavAgentMotion::kArriveTolerance;
constexpr size_t kCorridorSlack = 48;  // polygons a corridor may grow by before a re-plan
constexpr float kSameCornerSqr = 1e-6f;

// Keeps the corridor in step after the agent moved through `visited` (start polygon first):
// the corridor now starts at the polygon the agent ended on, backtracking into the old
// corridor where the agent left it. False when the move never touched the corridor.
bool MergeCorridor(std::vector<NavPolyRef>& path, const std::vector<NavPolyRef>& visited) {
  int furthestPath = -1;
  int furthestVisited = -1;
  for (int i = static_cast<int>(path.size()) - 1; i >= 0 && furthestPath < 0; --i)
    for (int j = static_cast<int>(visited.size()) - 1; j >= 0; --j)
      if (path[static_cast<size_t>(i)] == visited[static_cast<size_t>(j)]) {
        furthestPath = i;
        furthestVisited = j;
      }
  if (furthestPath < 0) return false;
  // Scratch (the navigation step runs on the main thread only): after the swap it keeps the old
  // corridor's storage, so agents walking a path allocate nothing frame after frame.
  static std::vector<NavPolyRef> merged;
  merged.clear();
  merged.reserve(visited.size() - static_cast<size_t>(furthestVisited) + path.size() -
                 static_cast<size_t>(furthestPath));
  for (int j = static_cast<int>(visited.size()) - 1; j >= furthestVisited; --j)
    merged.push_back(visited[static_cast<size_t>(j)]);
  merged.insert(merged.end(), path.begin() + furthestPath + 1, path.end());
  path.swap(merged);
  return true;
}

bool PlanFresh(NavWorld& world, NavAgentState& s, NavPolyRef endRef, const Vec3& endPoint) {
  Vec3 reached;
  if (world.FindPath(s.poly, s.position, endRef, endPoint, s.path, reached) == NavWorld::PathResult::None) {
    NavAgentMotion::ClearPath(s);
    return false;
  }
  s.hasPath = true;
  s.target = reached;
  s.plannedPathSize = s.path.size();
  s.corners.clear();
  NavAgentMotion::UpdateCorners(world, s);
  return true;
}

bool Replan(NavWorld& world, NavAgentState& s) {
  NavPolyRef endRef = 0;
  Vec3 endPoint;
  if (!s.poly || !world.FindNearest(s.destination, NavAgentMotion::PlaceExtents(), endRef, endPoint)) {
    NavAgentMotion::ClearPath(s);
    return false;
  }
  s.destination = endPoint;
  return PlanFresh(world, s, endRef, endPoint);
}

}  // namespace

bool NavAgentMotion::Place(NavWorld& world, NavAgentState& s, const Vec3& p) {
  s.placedVersion = world.version();
  NavPolyRef ref = 0;
  Vec3 q;
  if (!world.FindNearest(p, PlaceExtents(), ref, q)) {
    s.poly = 0;
    return false;
  }
  s.poly = ref;
  s.position = q;
  return true;
}

bool NavAgentMotion::Plan(NavWorld& world, NavAgentState& s, const Vec3& goal) {
  if (!s.poly) return false;
  NavPolyRef endRef = 0;
  Vec3 endPoint;
  if (!world.FindNearest(goal, PlaceExtents(), endRef, endPoint)) return false;
  s.destination = endPoint;
  // A goal that stays on the polygon the corridor already ends on (a chased target moving a
  // little) keeps the corridor: it still leads there.
  if (s.hasPath && !s.path.empty() && s.path.front() == s.poly && s.path.back() == endRef) {
    s.target = endPoint;
    s.corners.clear();
    UpdateCorners(world, s);
    return true;
  }
  return PlanFresh(world, s, endRef, endPoint);
}

void NavAgentMotion::ClearPath(NavAgentState& s) {
  s.hasPath = false;
  s.path.clear();
  s.corners.clear();
  s.tail.clear();
  s.remaining = 0;
  s.steer = Vec3::zero();
  s.plannedPathSize = 0;
}

void NavAgentMotion::SlideTo(NavWorld& world, NavAgentState& s, const Vec3& p) {
  static std::vector<NavPolyRef> visited;  // scratch: the navigation step runs on the main thread only
  Vec3 result;
  if (!s.poly || !world.MoveAlongSurface(s.poly, s.position, p, result, visited)) return;
  s.position = result;
  s.poly = visited.back();
  if (!s.hasPath) return;
  if (!MergeCorridor(s.path, visited) || s.path.size() > s.plannedPathSize + kCorridorSlack) Replan(world, s);
}

void NavAgentMotion::Repair(NavWorld& world, NavAgentState& s) {
  if (!world.IsValid(s.poly) && !Place(world, s, s.position)) {
    ClearPath(s);
    return;
  }
  if (!s.hasPath) return;
  bool intact = !s.path.empty() && s.path.front() == s.poly;
  for (size_t i = 0; intact && i < s.path.size(); ++i) intact = world.IsValid(s.path[i]);
  if (!intact) {
    Replan(world, s);
    return;
  }
  s.corners.clear();
  UpdateCorners(world, s);
}

void NavAgentMotion::Advance(NavWorld& world, NavAgentState& s, const NavAgentParams& p, float dt) {
  const bool external = s.velocitySet;
  s.velocitySet = false;
  const float accel = std::max(0.0f, p.acceleration);
  const float toStop = s.remaining - p.stoppingDistance;
  Vec3 v = Vec3::zero();
  if (external) {
    v = s.setVelocity;
  } else if (s.hasPath && !p.isStopped && toStop > kArrived) {
    // Braking: never faster than what still stops at the stopping point.
    const float brake = std::sqrt(2.0f * accel * toStop);
    v = Vec3::MoveTowards(s.velocity, s.steer * std::min(p.speed, brake), accel * dt);
  }
  s.velocity = v;

  Vec3 step = v * dt;
  if (!external && s.hasPath) step = Vec3::ClampMagnitude(step, std::max(0.0f, toStop));
  if (step.sqrMagnitude() > 1e-12f) {
    SlideTo(world, s, s.position + step);
    UpdateCorners(world, s);
  }
  // At the stopping point (to within a millimetre) the agent is at rest and reports itself
  // there, so "remaining distance at most the stopping distance" holds exactly.
  if (!external && s.hasPath && s.remaining - p.stoppingDistance <= kArrived) {
    s.velocity = Vec3::zero();
    s.remaining = std::min(s.remaining, std::max(0.0f, p.stoppingDistance));
  }
}

void NavAgentMotion::UpdateCorners(NavWorld& world, NavAgentState& s) {
  if (!s.hasPath || s.path.empty()) {
    s.remaining = 0;
    s.steer = Vec3::zero();
    return;
  }
  static std::vector<Vec3> first;  // scratch, main thread only
  if (!world.Corners(s.position, s.target, s.path, 3, first) || first.size() < 2) {
    // Standing on the end point (or the corridor no longer answers): what is left is straight.
    s.remaining = Vec3::Distance(s.position, s.target);
    s.steer = (s.target - s.position).normalized();
    return;
  }
  // The corners after the next one do not depend on where the agent is along its way to the
  // next, so the full list is worked out again only when the next corner is not one we know.
  const Vec3 next = first[1];
  size_t k = 0;
  for (size_t i = 1; i < s.corners.size() && i <= 3; ++i)
    if ((s.corners[i] - next).sqrMagnitude() < kSameCornerSqr) {
      k = i;
      break;
    }
  if (k == 0) {
    world.Corners(s.position, s.target, s.path, static_cast<int>(2 * s.path.size() + 4), s.corners);
    const size_t n = s.corners.size();
    s.tail.assign(n, 0.0f);
    for (size_t i = n; i-- > 1;) s.tail[i - 1] = s.tail[i] + Vec3::Distance(s.corners[i - 1], s.corners[i]);
    k = 1;
    if (n < 2) {
      s.remaining = Vec3::Distance(s.position, s.target);
      s.steer = (s.target - s.position).normalized();
      return;
    }
  }
  s.remaining = Vec3::Distance(s.position, s.corners[k]) + s.tail[k];
  Vec3 aim = s.corners[k];
  if ((aim - s.position).sqrMagnitude() < 1e-6f && first.size() > 2) aim = first[2];
  s.steer = (aim - s.position).normalized();
}

}  // namespace regolith
