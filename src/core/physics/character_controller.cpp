// CharacterController::Move in three passes, each a sweep-and-slide of the capsule:
//   up    the upward part of the motion, plus the step height when walking on the ground;
//   side  the horizontal part; walkable slopes are climbed, steeper surfaces are walls;
//   down  the downward part plus the step height taken on the way up, so the capsule settles on
//         a step or stays on the ground when walking down a slope.
// Sweeps reach `skinWidth` past the motion so that ground within the skin counts as touched, and
// the capsule stops `skinWidth` short of what it hits.
#include "core/physics/character_controller.h"

#include <cmath>

#include "core/physics/physics_world.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-6f;
// Where the surface under a rounded contact is probed: this far inside it, from this high above.
constexpr float kProbeInset = 0.02f;
constexpr float kProbeHeight = 0.05f;

enum class Pass { Up, Side, Down };

}  // namespace

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

ColliderShape CharacterController::worldShape() const {
  const SceneObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.position = o.TransformPoint(center());
  shape.rotation = Quat::identity();
  shape.axis = 1;
  shape.radius = std::fabs(radius_) * Mathf::Max(std::fabs(s.x), std::fabs(s.z));
  shape.halfSegment = Mathf::Max(0.0f, std::fabs(height_ * s.y) * 0.5f - shape.radius);
  return shape;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
  SceneObject& obj = gameObject();
  const Vec3 start = obj.position();
  PhysicsWorld* w = world() ? world() : scene().GetSystem<PhysicsWorld>();
  const float dt = Time::deltaTime();
  if (!w) {
    obj.SetPosition(start + motion);
    flags_ = CollisionFlags::None;
    grounded_ = false;
    velocity_ = dt > 0 ? motion / dt : Vec3();
    return flags_;
  }

  const ColliderShape shape = worldShape();
  const float r = shape.radius, hs = shape.halfSegment;
  const float skin = Mathf::Max(skinWidth, 1e-4f);
  const float minGroundY = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;

  // Out of anything that moved into the capsule since the last move.
  Vec3 from = shape.position;
  for (int i = 0; i < kSlideIterations; ++i) {
    const Vec3 push = w->CapsulePenetration(from, r, hs, &obj);
    if (push.sqrMagnitude() < 1e-12f) break;
    from += push;
  }

  struct State {
    Vec3 c;
    CollisionFlags flags = CollisionFlags::None;
    bool onWalkable = false;  // the down pass ended standing on walkable ground
    float groundY = 0;        // height of that ground where the capsule touches it
  };

  // One sweep-and-slide pass. The first sweep of a down pass may reach `snap` further to keep a
  // walker on the ground going down a slope or a step; it is taken only onto walkable ground.
  auto slide = [&](State& s, Vec3 m, Pass pass, float snap) {
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = m.magnitude();
      if (len < kMinMove) return;
      const Vec3 dir = m / len;
      PhysicsWorld::SweepHit hit;
      bool found = w->SweepCapsule(s.c, r, hs, dir * (len + snap + skin), &obj, hit);
      if (found && snap > 0 && hit.distance - skin > len) {
        found = false;
        if (hit.normal.y >= minGroundY) {  // walkable ground just below: stay on it
          s.c += dir * Mathf::Min(hit.distance - skin, len + snap);
          s.flags |= CollisionFlags::Below;
          s.onWalkable = true;
          s.groundY = (s.c - Vec3(0, hs, 0) - hit.normal * r).y;
          return;
        }
      }
      snap = 0;
      if (!found) {
        s.c += m;
        return;
      }
      const float travel = Mathf::Clamp(hit.distance - skin, 0.0f, len);
      s.c += dir * travel;
      if (pass == Pass::Up) return;  // a ceiling: the caller reports it
      const Vec3 n = hit.normal;
      const Vec3 contact = s.c - Vec3(0, hs, 0) - n * r;  // for a touch of the lower cap
      bool walkable = n.y >= minGroundY;
      if (!walkable && pass == Pass::Down && n.y > 0.05f) {
        // The rounded bottom rests on an edge or on a slope: the surface just inside the contact
        // tells which.
        const Vec3 inward = Vec3(-n.x, 0, -n.z).normalized();
        Vec3 surface;
        walkable = w->SurfaceBelow(contact + inward * kProbeInset + Vec3(0, kProbeHeight, 0), 2 * kProbeHeight,
                                   &obj, surface) &&
                   surface.y >= minGroundY;
      }
      const bool ground = pass == Pass::Down ? n.y > 0.05f : walkable;
      s.flags |= ground ? CollisionFlags::Below : CollisionFlags::Sides;
      if (pass == Pass::Down && walkable) {
        s.onWalkable = true;  // standing
        s.groundY = contact.y;
        return;
      }
      Vec3 rest = dir * (len - travel);
      // Walls (and, sideways, anything too steep to walk) push only horizontally, so the capsule
      // neither climbs them nor is pressed into the ground.
      Vec3 plane = n;
      if (pass == Pass::Side && !walkable) {
        const Vec3 flat(n.x, 0, n.z);
        if (flat.sqrMagnitude() > 1e-8f) plane = flat.normalized();
      }
      const float into = Vec3::Dot(rest, plane);
      if (into < 0) rest -= plane * into;
      m = rest;
    }
  };

  const Vec3 horizontal(motion.x, 0, motion.z);
  const bool walking = horizontal.sqrMagnitude() > kMinMove * kMinMove;
  const float rise = Mathf::Max(motion.y, 0.0f);
  const float snap = walking && grounded_ ? Mathf::Max(stepOffset, 0.0f) : 0.0f;

  // The whole move, optionally lifted by `step` first (and lowered by what was climbed after).
  auto attempt = [&](float step) {
    State s{from};
    float climbed = 0;
    if (rise + step > kMinMove) {
      const float before = s.c.y;
      slide(s, Vec3(0, rise + step, 0), Pass::Up, 0);
      const float up = s.c.y - before;
      // Above is for the rise asked for, not for a ceiling that only cut the step short.
      if (up + 1e-5f < rise) s.flags |= CollisionFlags::Above;
      climbed = Mathf::Max(0.0f, up - rise);
    }
    if (walking) slide(s, horizontal, Pass::Side, 0);
    const float drop = Mathf::Max(-motion.y, 0.0f) + climbed;
    const float reach = step > 0 ? 0 : snap;
    if (drop > kMinMove || reach > 0) slide(s, Vec3(0, -Mathf::Max(drop, 2 * kMinMove), 0), Pass::Down, reach);
    return s;
  };

  State result = attempt(0);
  if (snap > 0 && Any(result.flags & CollisionFlags::Sides)) {
    // Blocked while walking on the ground: try stepping over it. The step counts only if it ends
    // further along, on walkable ground no higher than the step height above the feet.
    const State stepped = attempt(snap);
    const Vec3 plain = result.c - from, lifted = stepped.c - from;
    const float feet = from.y - hs - r;
    if (stepped.onWalkable && stepped.groundY <= feet + snap + 1e-3f &&
        Vec3(lifted.x, 0, lifted.z).sqrMagnitude() > Vec3(plain.x, 0, plain.z).sqrMagnitude() + 1e-8f)
      result = stepped;
  }

  obj.SetPosition(start + (result.c - shape.position));
  const Vec3 moved = obj.position() - start;
  velocity_ = dt > 0 ? moved / dt : Vec3();
  flags_ = result.flags;
  grounded_ = Any(result.flags & CollisionFlags::Below);
  return result.flags;
}

}  // namespace regolith
