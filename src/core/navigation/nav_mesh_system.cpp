#include "core/navigation/nav_mesh_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/log.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_agent_motion.h"
#include "core/navigation/nav_agent_state.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/navigation/nav_world.h"
#include "core/scene/time.h"

namespace regolith {

namespace {

// An object moved by someone else this far (or less) is followed over the surface; farther
// counts as a jump and the agent is placed afresh.
constexpr float kFollowDistance = 2.0f;

struct ObstacleSlot {
  NavMeshObstacle* owner = nullptr;
  uint64_t stamp = 0;  // transform stamp when last looked at
  Vec3 center;         // the fields as last looked at
  Vec3 size;
};

// A ground as the system keeps it: what the bake took of it, or what it added after the bake.
struct GroundSlot {
  NavMeshGround* owner = nullptr;
  int baked = -1;  // its place among the bake's grounds, or -1 for one enabled after the bake
  std::shared_ptr<const NavGroundPiece> piece;  // its geometry when added after the bake
  Bounds bounds;                                // where its triangles are (when inMesh)
  bool inMesh = false;                          // its triangles are part of the mesh's tiles
};

Vec3 Lift(const NavAgent& a) { return Vec3(0, a.baseOffset, 0); }

}  // namespace

struct NavMeshSystem::Impl {
  explicit Impl(const NavBakeSettings& s) : world(s) {}

  NavWorld world;
  std::vector<NavAgentState> agents;
  std::vector<ObstacleSlot> obstacles;
  std::vector<GroundSlot> grounds;
  std::vector<int> groundsToTake;  // slots of grounds enabled after the bake, to take in
  // What tiles are rebuilt from: inputs.obstacles[i] is obstacles[i]'s box (contiguous for the
  // tile builder), inputs.addedGrounds the pieces of the grounds added after the bake.
  NavTileInputs inputs;
  std::vector<NavObstacleBox>& boxes = inputs.obstacles;

  void WarnOffMesh(NavAgentState& s) {
    if (s.warnedOffMesh || !world.hasMesh()) return;
    s.warnedOffMesh = true;
    Log::Warning("NavAgent '" + s.agent->gameObject().name + "': no navigation mesh near " +
                 ToString(s.agent->gameObject().position()));
  }

  // Takes in the grounds enabled since the last step; the tiles they reach are rebuilt.
  void TakeInGrounds() {
    for (int i : groundsToTake) {
      GroundSlot& slot = grounds[static_cast<size_t>(i)];
      NavGeometry geometry;
      slot.owner->AppendTo(geometry);
      if (geometry.empty()) continue;
      slot.piece = world.MakeGroundPiece(std::move(geometry));
      if (!slot.piece) continue;
      slot.inMesh = true;
      slot.bounds = slot.piece->bounds;
      inputs.addedGrounds.push_back(slot.piece);
      world.MarkDirty(slot.bounds);
      if (!world.Covers(slot.bounds))
        Log::Warning("NavMeshGround '" + slot.owner->gameObject().name +
                     "': added beyond the baked navigation tiles; only the part over them is walkable");
    }
    groundsToTake.clear();
  }

  // Takes in moved, turned or resized obstacles; the tiles they reach are rebuilt.
  void SyncObstacles() {
    for (size_t i = 0; i < obstacles.size(); ++i) {
      ObstacleSlot& slot = obstacles[i];
      const NavMeshObstacle& o = *slot.owner;
      const uint64_t stamp = o.gameObject().transformStamp();
      if (stamp == slot.stamp && ExactEqual(o.center, slot.center) && ExactEqual(o.size, slot.size)) continue;
      slot.stamp = stamp;
      slot.center = o.center;
      slot.size = o.size;
      const NavObstacleBox box = o.box();
      if (box == boxes[i]) continue;
      world.MarkDirty(boxes[i].bounds());
      world.MarkDirty(box.bounds());
      boxes[i] = box;
    }
  }
};

NavMeshSystem::NavMeshSystem(const NavBakeSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

NavMeshSystem::~NavMeshSystem() {
  // Behaviours that outlive the system must not call back into it.
  for (NavAgentState& s : impl_->agents) {
    s.agent->system_ = nullptr;
    s.agent->slot_ = -1;
  }
  for (ObstacleSlot& o : impl_->obstacles) {
    o.owner->system_ = nullptr;
    o.owner->slot_ = -1;
  }
  for (GroundSlot& g : impl_->grounds) {
    g.owner->system_ = nullptr;
    g.owner->slot_ = -1;
  }
}

const NavBakeSettings& NavMeshSystem::settings() const { return impl_->world.settings(); }
bool NavMeshSystem::hasMesh() const { return impl_->world.hasMesh(); }
NavWorld& NavMeshSystem::world() { return impl_->world; }

NavAgentState* NavMeshSystem::StateOf(const NavAgent& agent) {
  if (agent.system_ != this || agent.slot_ < 0) return nullptr;
  return &impl_->agents[static_cast<size_t>(agent.slot_)];
}

// --- loading

void NavMeshSystem::OnSceneLoaded(Scene& scene) { Bake(scene); }

void NavMeshSystem::OnSceneUnloading(Scene&) {
  impl_->world.Clear();
  impl_->groundsToTake.clear();
  for (NavAgentState& s : impl_->agents) {
    NavAgentMotion::ClearPath(s);
    s.poly = 0;
  }
}

bool NavMeshSystem::Bake(Scene& scene) {
  Impl& m = *impl_;
  // Behaviours enabled before this system existed have not registered yet.
  for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>())
    if (o->enabled() && !o->system_) AddObstacle(*o);
  for (NavAgent* a : scene.FindObjectsOfType<NavAgent>())
    if (a->enabled() && !a->system_) AddAgent(*a);
  for (NavMeshGround* g : scene.FindObjectsOfType<NavMeshGround>())
    if (g->enabled() && !g->system_) AddGround(*g);

  // Every ground is part of the bake now; each triangle remembers its ground, so a ground
  // that goes later can be left out of the tiles it reached.
  NavGeometry geometry;
  std::vector<int> triangleGrounds;
  for (size_t i = 0; i < m.grounds.size(); ++i) {
    GroundSlot& slot = m.grounds[i];
    const int first = geometry.triangleCount();
    const int firstVertex = geometry.vertexCount();
    slot.owner->AppendTo(geometry);
    slot.baked = static_cast<int>(i);
    slot.piece.reset();
    slot.inMesh = geometry.triangleCount() > first;
    slot.bounds = geometry.bounds(firstVertex);
    triangleGrounds.insert(triangleGrounds.end(), static_cast<size_t>(geometry.triangleCount() - first),
                           static_cast<int>(i));
  }
  m.groundsToTake.clear();
  m.inputs.addedGrounds.clear();
  m.inputs.removedGrounds.assign(m.grounds.size(), 0);
  for (size_t i = 0; i < m.obstacles.size(); ++i) {
    ObstacleSlot& slot = m.obstacles[i];
    slot.stamp = slot.owner->gameObject().transformStamp();
    slot.center = slot.owner->center;
    slot.size = slot.owner->size;
    m.boxes[i] = slot.owner->box();
  }
  const bool baked = m.world.Bake(std::move(geometry), std::move(triangleGrounds), m.boxes);

  // Every polygon reference changed: agents are placed afresh and plan again.
  for (NavAgentState& s : m.agents) {
    const bool hadPath = s.hasPath;
    NavAgentMotion::ClearPath(s);
    const NavAgent& a = *s.agent;
    const Vec3 from = a.updatePosition ? a.gameObject().position() - Lift(a) : s.position;
    s.warnedOffMesh = false;
    if (!NavAgentMotion::Place(m.world, s, from)) {
      m.WarnOffMesh(s);
      continue;
    }
    if (hadPath) NavAgentMotion::Plan(m.world, s, s.destination);
    SyncObject(s, 0);
  }
  return baked;
}

// --- registration

void NavMeshSystem::AddAgent(NavAgent& agent) {
  if (agent.system_) return;
  Impl& m = *impl_;
  agent.system_ = this;
  agent.slot_ = static_cast<int>(m.agents.size());
  m.agents.emplace_back();
  NavAgentState& s = m.agents.back();
  s.agent = &agent;
  s.position = agent.gameObject().position() - Lift(agent);
  if (m.world.hasMesh()) {
    if (NavAgentMotion::Place(m.world, s, s.position))
      SyncObject(s, 0);
    else
      m.WarnOffMesh(s);
  }
  s.destination = s.position;
  agent.destination_ = s.position;
}

void NavMeshSystem::RemoveAgent(NavAgent& agent) {
  if (agent.system_ != this) return;
  Impl& m = *impl_;
  const size_t i = static_cast<size_t>(agent.slot_);
  if (i + 1 != m.agents.size()) {
    m.agents[i] = std::move(m.agents.back());
    m.agents[i].agent->slot_ = static_cast<int>(i);
  }
  m.agents.pop_back();
  agent.system_ = nullptr;
  agent.slot_ = -1;
}

void NavMeshSystem::AddObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.system_) return;
  Impl& m = *impl_;
  obstacle.system_ = this;
  obstacle.slot_ = static_cast<int>(m.obstacles.size());
  m.obstacles.push_back({&obstacle, obstacle.gameObject().transformStamp(), obstacle.center, obstacle.size});
  m.boxes.push_back(obstacle.box());
  m.world.MarkDirty(m.boxes.back().bounds());
}

void NavMeshSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.system_ != this) return;
  Impl& m = *impl_;
  const size_t i = static_cast<size_t>(obstacle.slot_);
  m.world.MarkDirty(m.boxes[i].bounds());
  if (i + 1 != m.obstacles.size()) {
    m.obstacles[i] = m.obstacles.back();
    m.boxes[i] = m.boxes.back();
    m.obstacles[i].owner->slot_ = static_cast<int>(i);
  }
  m.obstacles.pop_back();
  m.boxes.pop_back();
  obstacle.system_ = nullptr;
  obstacle.slot_ = -1;
}

void NavMeshSystem::AddGround(NavMeshGround& ground) {
  if (ground.system_) return;
  Impl& m = *impl_;
  ground.system_ = this;
  ground.slot_ = static_cast<int>(m.grounds.size());
  GroundSlot& slot = m.grounds.emplace_back();
  slot.owner = &ground;
  // Before the first bake (or without a mesh) the next bake takes it in; after it, the next
  // navigation step does, once whoever made it has put it in place.
  if (m.world.hasMesh()) m.groundsToTake.push_back(ground.slot_);
}

void NavMeshSystem::RemoveGround(NavMeshGround& ground) {
  if (ground.system_ != this) return;
  Impl& m = *impl_;
  const int i = ground.slot_;
  GroundSlot& slot = m.grounds[static_cast<size_t>(i)];
  if (slot.inMesh) {
    if (slot.baked >= 0 && static_cast<size_t>(slot.baked) < m.inputs.removedGrounds.size())
      m.inputs.removedGrounds[static_cast<size_t>(slot.baked)] = 1;
    if (slot.piece) {
      auto& added = m.inputs.addedGrounds;
      if (auto it = std::find(added.begin(), added.end(), slot.piece); it != added.end()) added.erase(it);
    }
    m.world.MarkDirty(slot.bounds);
  }
  std::erase(m.groundsToTake, i);
  const int last = static_cast<int>(m.grounds.size()) - 1;
  if (i != last) {
    m.grounds[static_cast<size_t>(i)] = std::move(m.grounds.back());
    m.grounds[static_cast<size_t>(i)].owner->slot_ = i;
    std::replace(m.groundsToTake.begin(), m.groundsToTake.end(), last, i);
  }
  m.grounds.pop_back();
  ground.system_ = nullptr;
  ground.slot_ = -1;
}

// --- rebuilds

bool NavMeshSystem::rebuildPending() const { return impl_->world.rebuildPending(); }
void NavMeshSystem::WaitForRebuilds() { impl_->world.WaitForRebuilds(); }
void NavMeshSystem::PauseRebuilds() { impl_->world.PauseRebuilds(); }
void NavMeshSystem::SetLockstepRebuilds(bool lockstep) { impl_->world.SetLockstep(lockstep); }
void NavMeshSystem::ResumeRebuilds() { impl_->world.ResumeRebuilds(); }

// --- the frame

void NavMeshSystem::Step(Scene&) {
  Impl& m = *impl_;
  NavWorld& world = m.world;
  if (!m.groundsToTake.empty()) m.TakeInGrounds();
  m.SyncObstacles();
  if (world.UpdateTiles(m.inputs))
    for (NavAgentState& s : m.agents) NavAgentMotion::Repair(world, s);

  const float dt = Time::deltaTime();
  for (NavAgentState& s : m.agents) {
    NavAgent& a = *s.agent;
    SceneObject& o = a.gameObject();
    if (!s.poly) {
      // Off the mesh: try again when the mesh or the object changed.
      if (!world.hasMesh() || (s.placedVersion == world.version() && o.transformStamp() == s.writtenStamp)) continue;
      s.writtenStamp = o.transformStamp();
      if (!NavAgentMotion::Place(world, s, o.position() - Lift(a))) continue;
    } else if (a.updatePosition && s.objectSynced && o.transformStamp() != s.writtenStamp &&
               (o.position() - s.writtenPosition).sqrMagnitude() > 1e-8f) {
      // Someone else moved the object: follow it over the surface, or jump for a far move.
      const Vec3 to = o.position() - Lift(a);
      const Vec3 d = to - s.position;
      if (Vec3(d.x, 0, d.z).magnitude() <= kFollowDistance && std::fabs(d.y) <= settings().agentHeight) {
        NavAgentMotion::SlideTo(world, s, to);
        NavAgentMotion::UpdateCorners(world, s);
      } else if (NavAgentMotion::Place(world, s, to)) {
        if (s.hasPath) NavAgentMotion::Plan(world, s, s.destination);
      } else {
        NavAgentMotion::ClearPath(s);
        s.writtenStamp = o.transformStamp();
        continue;
      }
    }
    const NavAgentParams params{a.speed, a.acceleration, a.stoppingDistance, a.isStopped};
    NavAgentMotion::Advance(world, s, params, dt);
    SyncObject(s, dt);
  }
}

void NavMeshSystem::SyncObject(NavAgentState& s, float dt) {
  NavAgent& a = *s.agent;
  SceneObject& o = a.gameObject();
  if (a.updatePosition) {
    const Vec3 p = s.position + Lift(a);
    if (o.position() != p) o.SetPosition(p);
    s.writtenPosition = p;
  }
  if (a.updateRotation && dt > 0) {
    const Vec3 flat(s.velocity.x, 0, s.velocity.z);
    if (flat.sqrMagnitude() > 1e-4f)
      o.SetRotation(Quat::RotateTowards(o.rotation(), Quat::LookRotation(flat), a.angularSpeed * dt));
  }
  s.objectSynced = a.updatePosition;
  s.writtenStamp = o.transformStamp();
}

// --- queries

bool NavMeshSystem::SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance) {
  hit = {};
  hit.distance = Mathf::Infinity;
  NavPolyRef ref = 0;
  Vec3 q;
  if (!impl_->world.SampleNearest(point, maxDistance, ref, q)) return false;
  hit.position = q;
  hit.distance = Vec3::Distance(point, q);
  hit.hit = true;
  return true;
}

bool NavMeshSystem::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  corners.clear();
  NavWorld& world = impl_->world;
  NavPolyRef a = 0, b = 0;
  Vec3 pa, pb;
  if (!world.FindNearest(from, NavAgentMotion::PlaceExtents(), a, pa) ||
      !world.FindNearest(to, NavAgentMotion::PlaceExtents(), b, pb))
    return false;
  std::vector<NavPolyRef> path;
  Vec3 reached;
  const NavWorld::PathResult r = world.FindPath(a, pa, b, pb, path, reached);
  if (r == NavWorld::PathResult::None) return false;
  world.Corners(pa, reached, path, static_cast<int>(2 * path.size() + 4), corners);
  return r == NavWorld::PathResult::Complete;
}

bool NavMeshSystem::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) {
  NavWorld& world = impl_->world;
  NavPolyRef a = 0;
  Vec3 pa;
  const NavBakeSettings& s = settings();
  if (!world.FindNearest(from, Vec3(2 * s.agentRadius, s.agentHeight, 2 * s.agentRadius), a, pa)) {
    hit = {};
    hit.position = from;
    hit.hit = true;
    return true;
  }
  return world.SurfaceRay(a, pa, to, hit);
}

}  // namespace regolith
