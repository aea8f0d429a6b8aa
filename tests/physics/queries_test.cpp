// Ray casts, line casts, overlaps and bounds against the physics world.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "physics_fixture.h"

namespace regolith {
namespace {

// These must differ from 0, the layer the helpers use by default, and from 20, which one of the
// mask cases needs to be empty.
constexpr int kWalls = 8;
constexpr int kSensors = 9;

// Along +z from the origin: a trigger at z 3 (layer 9), a box at z 5 (layer 0), a box at z 10 and
// a sphere at z 15 (layer 8). Each faces the ray with its near side half a unit before its centre.
class LayeredRayTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("sensor", {0, 0, 3}, {1, 1, 1}, kSensors, true);
    Box("near", {0, 0, 5});
    Box("wall", {0, 0, 10}, {1, 1, 1}, kWalls);
    Sphere("ball", {0, 0, 15}, 0.5f, kWalls);
  }
};

// The rays start at the origin and run along +z with unit length, so `distance` is also the z of
// the expected hit point. It is not looked at when no hit is expected.
struct MaskCase {
  const char* name;
  LayerMask mask;
  float maxDistance;
  const char* expected;  // nullptr: no hit
  float distance;
};

// The wall's centre is at z 10 and its half depth is 0.5, so its surface is at 9.5. A length of
// 9.4 misses it, while 9.5 hits, which makes the maximum distance inclusive.
TEST_F(LayeredRayTest, NearestHitOnTheMaskWithinTheLength) {
  const MaskCase cases[] = {
      {"everything hits the trigger first", LayerMask::Everything(), Mathf::Infinity, "sensor", 2.5f},
      {"without the trigger's layer", ~LayerMask::Of(kSensors), Mathf::Infinity, "near", 4.5f},
      {"one layer skips nearer ones", LayerMask::Of(kWalls), Mathf::Infinity, "wall", 9.5f},
      {"two layers", LayerMask::Of(0) | LayerMask::Of(kWalls), Mathf::Infinity, "near", 4.5f},
      {"just short of the wall", LayerMask::Of(kWalls), 9.4f, nullptr, 0},
      {"the length reaches the surface exactly", LayerMask::Of(kWalls), 9.5f, "wall", 9.5f},
      {"a layer nobody is on", LayerMask::Of(20), Mathf::Infinity, nullptr, 0},
      {"nothing", LayerMask::Nothing(), Mathf::Infinity, nullptr, 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask);
    // A mismatch ends the test here, because the checks below need both a filled hit and an
    // expected name.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.object()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_EQ(hit.point, Vec3(0, 0, c.distance));
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  }
}

TEST_F(LayeredRayTest, RaycastAllIsSortedByDistanceAndHitsEachColliderOnce) {
  // Registered out of order on purpose: the result order must come from the distances.
  Box("first", {0, 0, 1.5f}, {0.2f, 0.2f, 0.2f});
  // The added box spans z 1.4 to 1.6, so it must come before the sensor at 2.5 although it was
  // created last.
  const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"first", "sensor", "near", "wall", "ball"}));
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                             [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
  // The length of 10 reaches the wall at 9.5 but not the ball at 14.5, and the mask leaves out the
  // sensor and the near box.
  EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 10, LayerMask::Of(kWalls))),
            (std::vector<std::string>{"wall"}));
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, -1})).empty());
}

TEST_F(LayeredRayTest, LinecastStopsAtTheSegmentEnd) {
  RaycastHit hit;
  // The segment starts behind the near box, which ends at z 5.5. The distance counts from the
  // segment's start, so the wall's surface at 9.5 is 2.5 away.
  ASSERT_TRUE(Physics::Linecast({0, 0, 7}, {0, 0, 20}, hit));
  EXPECT_EQ(hit.object()->name, "wall");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  EXPECT_FALSE(Physics::Linecast({0, 0, 7}, {0, 0, 9.4f}, hit));
  // Backwards along the same line.
  ASSERT_TRUE(Physics::Linecast({0, 0, 8}, {0, 0, 0}, hit, ~LayerMask::Of(kSensors)));
  // Coming from z 8 the line meets the far side of the near box at 5.5, so the normal points along
  // +z, back towards the start.
  EXPECT_EQ(hit.object()->name, "near");
  EXPECT_EQ(hit.normal, Vec3(0, 0, 1));
  // A segment of no length has no direction and finds nothing.
  EXPECT_FALSE(Physics::Linecast({0, 0, 8}, {0, 0, 8}, hit));
}

// The ray starts at the centre of the near box. Neither that box nor the point where the ray
// leaves it is reported, so the first hit is the wall.
TEST_F(LayeredRayTest, ARayStartingInsideAColliderPassesOutOfIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.object()->name, "wall");
}

TEST_F(PhysicsTest, QueriesSeeObjectsWhereTheyAreNowWithinTheFrame) {
  BoxCollider* box = Box("crate", {0, 0, 5});
  Frames(1);
  RaycastHit hit;
  const Ray down({3, 10, 0}, {0, -1, 0});
  // The crate is still at x 0, so a ray straight down at x 3 passes it by.
  EXPECT_FALSE(Physics::Raycast(down, hit));

  box->transform().SetPosition({3, 0, 0});  // no frame in between
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
  // The old place has to be empty as well, or the crate would be found in two places until the
  // next frame.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));

  // Moving a parent moves the collider on its child.
  SceneObject* carrier = scene.CreateObject("carrier");
  box->transform().SetParent(carrier);
  // The carrier is at the origin when the box joins it, so the box stays at (3, 0, 0). Raising the
  // carrier by 2 lifts the top of the box from 0.5 to 2.5.
  carrier->SetPosition({0, 2, 0});
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-5f);

  // Layer, size, activity and the enabled flag take effect at once too.
  box->transform().layer = kWalls;
  EXPECT_FALSE(Physics::Raycast(down, hit, Mathf::Infinity, LayerMask::Of(0)));
  // With a height of 3 the box reaches 1.5 above its centre at y 2, hence 3.5.
  box->SetSize({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-5f);
  // The collider's own flag and the activity of its parent are switched separately. Either one
  // alone hides the box from queries, and turning it back on is enough to restore it.
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(down, hit));
  box->SetEnabled(true);
  carrier->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(down, hit));
  carrier->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(down, hit));
}

TEST_F(PhysicsTest, OnlyCollidersWhoseObjectsMovedAreResynced) {
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 20; ++i) boxes.push_back(Box("b", {float(i) * 3, 0, 0}));
  // These frames let the newly created boxes settle in the world, so that the count taken next no
  // longer includes their first sync.
  Frames(2);
  const uint64_t before = world->resyncCount();
  Frames(3);
  EXPECT_EQ(world->resyncCount(), before);
  boxes[7]->transform().Translate({0, 1, 0});
  Frames(1);
  // One box out of twenty moved, so the count grows by exactly one. The ray cast after the frame
  // finds everything up to date and adds nothing.
  EXPECT_EQ(world->resyncCount(), before + 1);
  RaycastHit hit;
  Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit);
  EXPECT_EQ(world->resyncCount(), before + 1);
}

// Shapes turned and scaled by their objects, hit by a ray from straight above their centre unless
// the case says otherwise.
struct ShapeCase {
  // An empty `distance` means that the ray must miss, and `normal` is then not looked at. `make`
  // runs after the object has been turned and scaled.
  const char* name;
  std::function<Collider*(SceneObject*)> make;
  Quat rotation;
  Vec3 scale;
  Ray ray;
  std::optional<float> distance;
  Vec3 normal;
};

TEST_F(PhysicsTest, RaysHitTurnedAndScaledShapesExactly) {
  const float r2 = std::sqrt(2.0f);
  // The expected distances come from the scaled shape. At x 0.2 the turned box's surface is at
  // 0.707 - 0.2 = 0.507, so a ray from y 10 travels 9.493. The sphere's radius of 1 grows to 3 by
  // the largest scale, leaving 7. A capsule's height includes its caps, so a height of 4 ends 2
  // from the centre, leaving 8. Its last argument is the axis, 0 for x and 1 for y.
  const ShapeCase cases[] = {
      {"box turned 45 degrees about z",
       [](SceneObject* o) { return o->AddComponent<BoxCollider>(); },
       Quat::Euler(0, 0, 45),
       {1, 1, 1},
       Ray({0.2f, 10, 0}, {0, -1, 0}),
       10 - (r2 / 2 - 0.2f),
       Vec3(1, 1, 0) / r2},
      {"box scaled and offset by its centre",
       [](SceneObject* o) {
         // The scale applies to the centre offset as well as to the size: the top is at (1 + 1) *
         // 2 = 4, so the ray from y 10 travels 6.
         auto* b = o->AddComponent<BoxCollider>(Vec3(1, 2, 1));
         b->SetCenter({0, 1, 0});
         return b;
       },
       Quat::identity(),
       {1, 2, 1},
       Ray({0, 10, 0}, {0, -1, 0}),
       10 - 4.0f,
       Vec3(0, 1, 0)},
      {"sphere takes the largest scale",
       [](SceneObject* o) { return o->AddComponent<SphereCollider>(1.0f); },
       Quat::identity(),
       {1, 3, 2},
       Ray({10, 0, 0}, {-1, 0, 0}),
       7.0f,
       Vec3(1, 0, 0)},
      {"sphere missed just beside it",
       [](SceneObject* o) { return o->AddComponent<SphereCollider>(1.0f); },
       Quat::identity(),
       {1, 1, 1},
       Ray({1.01f, 10, 0}, {0, -1, 0}),
       std::nullopt,
       Vec3()},
      {"capsule along x, hit on its cap",
       [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(0.5f, 4.0f, 0); },
       Quat::identity(),
       {1, 1, 1},
       Ray({10, 0, 0}, {-1, 0, 0}),
       8.0f,
       Vec3(1, 0, 0)},
      {"capsule along x, hit on its side",
       [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(0.5f, 4.0f, 0); },
       Quat::identity(),
       {1, 1, 1},
       Ray({1, 10, 0}, {0, -1, 0}),
       9.5f,
       Vec3(0, 1, 0)},
      {"upright capsule turned onto its side",
       [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(0.5f, 4.0f, 1); },
       Quat::Euler(0, 0, 90),
       {1, 1, 1},
       Ray({-10, 0, 0}, {1, 0, 0}),
       8.0f,
       Vec3(-1, 0, 0)},
      {"capsule height scaled along its axis",
       [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(0.5f, 2.0f, 1); },
       Quat::identity(),
       {1, 2, 1},
       Ray({0, 10, 0}, {0, -1, 0}),
       8.0f,
       Vec3(0, 1, 0)},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = scene.CreateObject(c.name);
    o->SetLocalRotation(c.rotation);
    o->SetLocalScale(c.scale);
    Collider* collider = c.make(o);
    RaycastHit alone, inWorld;
    // The same ray is tested against the collider alone and through the world. The two must agree
    // on hit and distance, which also shows that the world holds the shape with its turn and
    // scale.
    const bool hitAlone = collider->Raycast(c.ray, alone, 100);
    const bool hitWorld = Physics::Raycast(c.ray, inWorld, 100);
    ASSERT_EQ(hitAlone, c.distance.has_value());
    ASSERT_EQ(hitWorld, c.distance.has_value());
    if (c.distance) {
      EXPECT_NEAR(alone.distance, *c.distance, 1e-4f);
      EXPECT_NEAR(inWorld.distance, *c.distance, 1e-4f);
      EXPECT_EQ(inWorld.collider, collider);
      EXPECT_NEAR((inWorld.normal - c.normal).magnitude(), 0, 1e-4f);
    }
    // Every case puts its shape at the origin, so one left behind could be hit by the next case's
    // ray through the world.
    scene.DestroyImmediate(o);
  }
}

TEST_F(PhysicsTest, OverlapsFindTouchingCollidersOnTheMask) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  Sphere("ball", {3, 0.5f, 0});
  Box("sensor", {-3, 1, 0}, {1, 1, 1}, kSensors, true);
  Box("far", {0, 0, 30});
  // The names are sorted before comparing, so the test does not depend on the order in which
  // overlaps are returned.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // The sphere's lowest point is at y 0.5, clear of the floor's top at 0. Lowered to 0.45 it
  // reaches 0.05 into the floor.
  EXPECT_EQ(sorted(Names(Physics::OverlapSphere({0, 1, 0}, 0.5f))), (std::vector<std::string>{}));
  EXPECT_EQ(sorted(Names(Physics::OverlapSphere({0, 0.45f, 0}, 0.5f))), (std::vector<std::string>{"floor"}));
  // Within a radius of 3 lie the floor at distance 1, the sensor's near face at 2.5 and the ball's
  // surface at about 2.54. The far box is well outside.
  EXPECT_EQ(sorted(Names(Physics::OverlapSphere({0, 1, 0}, 3.0f))),
            (std::vector<std::string>{"ball", "floor", "sensor"}));
  EXPECT_EQ(sorted(Names(Physics::OverlapSphere({0, 1, 0}, 3.0f, LayerMask::Of(kSensors)))),
            (std::vector<std::string>{"sensor"}));
  // The second argument holds half sizes. The box spans x -4 to 4 and y 1.1 to 3.1, so it meets
  // the sensor, whose top is at 1.5, and clears the ball, whose top is at 1.
  EXPECT_EQ(sorted(Names(Physics::OverlapBox({0, 2.1f, 0}, {4, 1, 1}))), (std::vector<std::string>{"sensor"}));
  // Turned, the same box dips its right end into the ball and the floor and lifts off the sensor.
  EXPECT_EQ(sorted(Names(Physics::OverlapBox({0, 2.1f, 0}, {4, 1, 1}, Quat::Euler(0, 0, -30)))),
            (std::vector<std::string>{"ball", "floor"}));
}

TEST_F(PhysicsTest, BoundsFollowTheShapeAndTouchingBoundsIntersect) {
  BoxCollider* a = Box("a", {0, 0, 0}, {2, 2, 2});
  BoxCollider* b = Box("b", {2, 0, 0}, {2, 2, 2});  // faces meet at x = 1
  BoxCollider* c = Box("c", {2.01f, 0, 0}, {2, 2, 2});
  // Sharing only a face counts as intersecting, while the gap of 0.01 to the third box does not.
  EXPECT_TRUE(Physics::BoundsIntersect(a->bounds(), b->bounds()));
  EXPECT_FALSE(Physics::BoundsIntersect(a->bounds(), c->bounds()));

  a->transform().SetRotation(Quat::Euler(0, 45, 0));
  const Bounds turned = a->bounds();
  // Turned 45 degrees about y, the half width of 1 grows to the half diagonal of about 1.414, and
  // the height stays the same. The bounds now reach past the third box's near face at 1.01.
  EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(turned.extents.y, 1, 1e-5f);
  EXPECT_TRUE(Physics::BoundsIntersect(turned, c->bounds()));

  auto* capsule = scene.CreateObject("capsule")->AddComponent<CapsuleCollider>(0.5f, 3.0f, 2);
  capsule->transform().SetPosition({0, 5, 0});
  EXPECT_EQ(capsule->bounds().center, Vec3(0, 5, 0));
  // Axis 2 lays the capsule along z. Half its height of 3 is 1.5 with the caps included, and the
  // other two extents are the radius.
  EXPECT_EQ(capsule->bounds().extents, Vec3(0.5f, 0.5f, 1.5f));
}

// Does not use the fixture, whose SetUp adds a world to the scene. Queries without one give a
// plain false or an empty list.
TEST(PhysicsWithoutWorld, QueriesFindNothing) {
  Time::Reset();
  Scene scene;
  scene.Load();
  auto* box = scene.CreateObject("box")->AddComponent<BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, -5}, {0, 0, 1})).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
  // A collider can still be tested on its own.
  ASSERT_TRUE(box->Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 10));
  // From z -5 to the near face of the unit box at -0.5 is 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  // The scene must also get through a frame with a collider in it and no world to hold it.
  scene.Step(1.0f / 60);
}

}  // namespace
}  // namespace regolith
