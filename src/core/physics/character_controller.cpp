// CharacterController::Move, in the order it reads:
//   1. out of overlaps: push the capsule out of anything that moved into it since the last move;
//   2. the attempt, three passes, each a sweep-and-slide of the capsule:
//        up    the upward part of the motion, plus the step height when stepping;
//        side  the horizontal part; walkable slopes are climbed, steeper surfaces are walls;
//        down  the downward part plus what was climbed on the way up, so the capsule settles on
//              a step; walking on the ground it may reach one step height further down, to stay
//              on the ground going down a slope or a step;
//   3. blocked while walking on the ground: the attempt again lifted by the step height, kept
//      only if it gets further along and ends on walkable ground within a step of the feet;
//   4. the object goes where the capsule ended, and the flags, grounding and velocity follow.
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

namespace {

// What the caller asked of a move, split the way the passes take it.
struct MovePlan {
  Vec3 horizontal;
  bool walking = false;  // there is a horizontal part
  float rise = 0;        // the upward part
  float fall = 0;        // the downward part
  float step = 0;        // walking on the ground: the step height, else 0
};

// Where an attempt left the capsule.
struct MoveResult {
  Vec3 c;  // capsule centre
  CollisionFlags flags = CollisionFlags::None;
  bool onWalkable = false;  // the down pass ended standing on walkable ground
  float groundY = 0;        // height of that ground where the capsule touches it
};

MovePlan PlanMove(const Vec3& motion, bool grounded, float stepOffset) {
  MovePlan plan;
  plan.horizontal = Vec3(motion.x, 0, motion.z);
  plan.walking = plan.horizontal.sqrMagnitude() > kMinMove * kMinMove;
  plan.rise = Mathf::Max(motion.y, 0.0f);
  plan.fall = Mathf::Max(-motion.y, 0.0f);
  plan.step = plan.walking && grounded ? Mathf::Max(stepOffset, 0.0f) : 0.0f;
  return plan;
}

}  // namespace

// Sweeps one capsule, which ignores its own object, through the world for one move.
class CharacterController::Sweeper {
 public:
  Sweeper(PhysicsWorld& world, const SceneObject& self, const ColliderShape& shape, float skin, float minGroundY)
      : world_(world), self_(self), r_(shape.radius), hs_(shape.halfSegment), skin_(skin), minGroundY_(minGroundY) {}

  // The centre pushed out of anything that moved into the capsule since the last move.
  Vec3 OutOfOverlaps(Vec3 c) const {
    for (int i = 0; i < kSlideIterations; ++i) {
      const Vec3 push = world_.CapsulePenetration(c, r_, hs_, &self_);
      if (push.sqrMagnitude() < 1e-12f) break;
      c += push;
    }
    return c;
  }

  // The whole move from `from`, lifted by `lift` first (and lowered by what was climbed after).
  MoveResult Attempt(const Vec3& from, const MovePlan& plan, float lift) const {
    MoveResult s{from};
    const float climbed = UpPass(s, plan.rise, lift);
    if (plan.walking) Slide(s, plan.horizontal, Pass::Side, 0);
    const float drop = plan.fall + climbed;
    const float reach = lift > 0 ? 0 : plan.step;
    if (drop > kMinMove || reach > 0) Slide(s, Vec3(0, -Mathf::Max(drop, 2 * kMinMove), 0), Pass::Down, reach);
    return s;
  }

  // Whether the attempt lifted by the step height beats the plain one: it gets further along
  // and ends on walkable ground no higher than the step height above the feet.
  bool StepBeats(const MoveResult& plain, const MoveResult& stepped, const Vec3& from, float step) const {
    const Vec3 plainMove = plain.c - from, liftedMove = stepped.c - from;
    const float feet = from.y - hs_ - r_;
    return stepped.onWalkable && stepped.groundY <= feet + step + 1e-3f &&
           Vec3(liftedMove.x, 0, liftedMove.z).sqrMagnitude() >
               Vec3(plainMove.x, 0, plainMove.z).sqrMagnitude() + 1e-8f;
  }

 private:
  enum class Pass { Up, Side, Down };

  // Rises by `rise + lift`; returns how much of the lift was climbed. Above is for the rise asked
  // for, not for a ceiling that only cut the lift short.
  float UpPass(MoveResult& s, float rise, float lift) const {
    if (!(rise + lift > kMinMove)) return 0;
    const float before = s.c.y;
    Slide(s, Vec3(0, rise + lift, 0), Pass::Up, 0);
    const float up = s.c.y - before;
    if (up + 1e-5f < rise) s.flags |= CollisionFlags::Above;
    return Mathf::Max(0.0f, up - rise);
  }

  // One sweep-and-slide pass. The first sweep of a down pass may reach `snap` further to keep a
  // walker on the ground going down a slope or a step; it is taken only onto walkable ground.
  void Slide(MoveResult& s, Vec3 m, Pass pass, float snap) const {
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = m.magnitude();
      if (len < kMinMove) return;
      const Vec3 dir = m / len;
      PhysicsWorld::SweepHit hit;
      bool found = world_.SweepCapsule(s.c, r_, hs_, dir * (len + snap + skin_), &self_, hit);
      if (found && snap > 0 && hit.distance - skin_ > len) {
        if (SnapOnto(s, dir, len + snap, hit)) return;
        found = false;
      }
      snap = 0;
      if (!found) {
        s.c += m;
        return;
      }
      const float travel = Mathf::Clamp(hit.distance - skin_, 0.0f, len);
      s.c += dir * travel;
      if (pass == Pass::Up) return;                           // a ceiling: the caller reports it
      const Vec3 contact = LowerCapContact(s.c, hit.normal);  // for a touch of the lower cap
      const bool walkable = Walkable(contact, hit.normal, pass);
      const bool ground = pass == Pass::Down ? hit.normal.y > 0.05f : walkable;
      s.flags |= ground ? CollisionFlags::Below : CollisionFlags::Sides;
      if (pass == Pass::Down && walkable) {
        s.onWalkable = true;  // standing
        s.groundY = contact.y;
        return;
      }
      m = SlideAlong(dir * (len - travel), hit.normal, pass == Pass::Side && !walkable);
    }
  }

  // A hit beyond the motion, within the snap's reach: walkable ground just below is stayed on.
  bool SnapOnto(MoveResult& s, const Vec3& dir, float reach, const PhysicsWorld::SweepHit& hit) const {
    if (!(hit.normal.y >= minGroundY_)) return false;
    s.c += dir * Mathf::Min(hit.distance - skin_, reach);
    s.flags |= CollisionFlags::Below;
    s.onWalkable = true;
    s.groundY = LowerCapContact(s.c, hit.normal).y;
    return true;
  }

  Vec3 LowerCapContact(const Vec3& c, const Vec3& normal) const { return c - Vec3(0, hs_, 0) - normal * r_; }

  // Whether the surface touched at `contact` (normal `n`) can be stood on.
  bool Walkable(const Vec3& contact, const Vec3& n, Pass pass) const {
    if (n.y >= minGroundY_) return true;
    if (pass != Pass::Down || !(n.y > 0.05f)) return false;
    // The rounded bottom rests on an edge or on a slope: the surface just inside the contact
    // tells which.
    const Vec3 inward = Vec3(-n.x, 0, -n.z).normalized();
    Vec3 surface;
    return world_.SurfaceBelow(contact + inward * kProbeInset + Vec3(0, kProbeHeight, 0), 2 * kProbeHeight, &self_,
                               surface) &&
           surface.y >= minGroundY_;
  }

  // What is left of the motion after a hit, along the surface hit. Walls (and, sideways, anything
  // too steep to walk) push only horizontally, so the capsule neither climbs them nor is pressed
  // into the ground.
  static Vec3 SlideAlong(Vec3 rest, const Vec3& n, bool wall) {
    Vec3 plane = n;
    if (wall) {
      const Vec3 flat(n.x, 0, n.z);
      if (flat.sqrMagnitude() > 1e-8f) plane = flat.normalized();
    }
    const float into = Vec3::Dot(rest, plane);
    if (into < 0) rest -= plane * into;
    return rest;
  }

  PhysicsWorld& world_;
  const SceneObject& self_;
  const float r_;
  const float hs_;
  const float skin_;
  const float minGroundY_;
};

CollisionFlags CharacterController::Move(const Vec3& motion) {
  PhysicsWorld* w = world() ? world() : scene().GetSystem<PhysicsWorld>();
  if (!w) return MoveThroughEverything(motion);

  const ColliderShape shape = worldShape();
  const float minGroundY = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
  const Sweeper sweeper(*w, gameObject(), shape, Mathf::Max(skinWidth, 1e-4f), minGroundY);

  const Vec3 from = sweeper.OutOfOverlaps(shape.position);
  const MovePlan plan = PlanMove(motion, grounded_, stepOffset);
  MoveResult result = sweeper.Attempt(from, plan, 0);
  if (plan.step > 0 && Any(result.flags & CollisionFlags::Sides)) {
    const MoveResult stepped = sweeper.Attempt(from, plan, plan.step);
    if (sweeper.StepBeats(result, stepped, from, plan.step)) result = stepped;
  }
  return Arrive(result.c - shape.position, result.flags);
}

CollisionFlags CharacterController::MoveThroughEverything(const Vec3& motion) {
  SceneObject& obj = gameObject();
  const float dt = Time::deltaTime();
  obj.SetPosition(obj.position() + motion);
  flags_ = CollisionFlags::None;
  grounded_ = false;
  velocity_ = dt > 0 ? motion / dt : Vec3();
  return flags_;
}

CollisionFlags CharacterController::Arrive(const Vec3& displacement, CollisionFlags flags) {
  SceneObject& obj = gameObject();
  const Vec3 start = obj.position();
  const float dt = Time::deltaTime();
  obj.SetPosition(start + displacement);
  const Vec3 moved = obj.position() - start;
  velocity_ = dt > 0 ? moved / dt : Vec3();
  flags_ = flags;
  grounded_ = Any(flags & CollisionFlags::Below);
  return flags;
}

}  // namespace regolith
