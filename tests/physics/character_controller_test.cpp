// The character capsule: falling and landing, walls, steps, slopes.
#include <cmath>

#include "core/physics/character_controller.h"
#include "physics_fixture.h"

namespace regolith {
namespace {

// A 40 x 40 floor whose top is at y 0, and a walker standing on its feet (the capsule's centre is
// one unit above the object) at `start`.
class CharacterTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  }
  CharacterController* Walker(const Vec3& start) {
    auto* cc = Object("walker", start)->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    return cc;
  }
  // One frame of the usual character loop: gravity builds up in the air, the walk is added.
  CollisionFlags Tick(CharacterController* cc, const Vec3& walkVelocity) {
    if (cc->isGrounded()) vSpeed = 0;
    vSpeed -= 9.81f * kDt;
    const CollisionFlags f = cc->Move((walkVelocity + Vec3(0, vSpeed, 0)) * kDt);
    Frames(1);
    return f;
  }
  float feet(CharacterController* cc) const { return cc->transform().position().y; }

  float vSpeed = 0;
};

TEST_F(CharacterTest, FallsLandsOnTheFloorAndStaysGrounded) {
  CharacterController* cc = Walker({0, 3, 0});
  Tick(cc, {});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(feet(cc), 3.0f);
  int frames = 1;
  while (!cc->isGrounded() && frames < 120) {
    Tick(cc, {});
    ++frames;
  }
  ASSERT_TRUE(cc->isGrounded());
  EXPECT_NEAR(frames, 47, 3);  // about sqrt(2 * 3 / 9.81) seconds
  EXPECT_NEAR(feet(cc), cc->skinWidth, 0.01f);
  for (int i = 0; i < 60; ++i) {
    const CollisionFlags f = Tick(cc, {});
    ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
    EXPECT_EQ(f, CollisionFlags::Below);
  }
  EXPECT_NEAR(feet(cc), cc->skinWidth, 0.01f);
  EXPECT_NEAR(cc->velocity().y, 0, 0.1f);
}

TEST_F(CharacterTest, SlidesAlongAWallAndNeverPassesThrough) {
  // A wall whose face is at x = 2, reaching along z.
  Box("wall", {2.5f, 2, 0}, {1, 4, 40});
  struct Case {
    const char* name;
    Vec3 walk;  // units per second
    float alongZ;
  };
  const Case cases[] = {
      {"head on", {6, 0, 0}, 0},
      {"at an angle", {4, 0, 4}, 8},
      {"fast enough to cross it in one frame", {600, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterController* cc = Walker({0, 0, 0});
    vSpeed = 0;
    Tick(cc, {});
    bool sides = false;
    for (int i = 0; i < 120; ++i) sides |= Any(Tick(cc, c.walk) & CollisionFlags::Sides);
    const Vec3 p = cc->transform().position();
    EXPECT_TRUE(sides);
    EXPECT_LE(p.x, 2 - cc->radius());
    EXPECT_GT(p.x, 2 - cc->radius() - 0.05f);
    EXPECT_NEAR(p.z, c.alongZ, 0.2f);
    EXPECT_NEAR(p.y, cc->skinWidth, 0.02f);
    EXPECT_TRUE(cc->isGrounded());
    scene.DestroyImmediate(&cc->gameObject());
  }
}

// A ramp rising towards -x whose surface meets the floor at x = -1, in front of a walker at 0.
BoxCollider* Ramp(Scene& scene, float degrees) {
  const float a = degrees * Mathf::Deg2Rad, h = 0.1f;
  const Vec3 topCentre(-3, 2 * std::tan(a), 0);
  auto* ramp = scene.CreateObject("ramp")->AddComponent<BoxCollider>(Vec3(10, h, 10));
  ramp->transform().SetPositionAndRotation(topCentre - Vec3(std::sin(a), std::cos(a), 0) * (h / 2),
                                           Quat::Euler(0, 0, -degrees));
  return ramp;
}

TEST_F(CharacterTest, ClimbsStepsUpToTheStepOffsetAndWalkableSlopes) {
  struct Case {
    const char* name;
    float stepHeight;  // a 2-unit-deep step from x -2 to -4, or
    float rampDegrees;
    bool climbs;
  };
  const Case cases[] = {
      {"step below the offset", 0.2f, 0, true},
      {"step above the offset", 0.5f, 0, false},
      {"30 degree ramp", 0, 30, true},
      {"60 degree ramp", 0, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* obstacle =
        c.stepHeight > 0 ? Box("step", {-3, c.stepHeight / 2, 0}, {2, c.stepHeight, 10}) : Ramp(scene, c.rampDegrees);
    CharacterController* cc = Walker({0, 0, 0});
    vSpeed = 0;
    Tick(cc, {});
    for (int i = 0; i < 90; ++i) Tick(cc, {-2, 0, 0});
    const float y = feet(cc);
    if (c.climbs)
      EXPECT_GT(y, 0.15f);
    else
      EXPECT_LT(y, 0.1f);
    EXPECT_TRUE(cc->isGrounded());
    scene.DestroyImmediate(&cc->gameObject());
    scene.DestroyImmediate(&obstacle->gameObject());
  }
}

TEST_F(CharacterTest, WalksThroughTriggersAndIgnoresItsOwnColliders) {
  Box("sensor", {2, 1, 0}, {1, 2, 1}, 0, true);
  CharacterController* cc = Walker({0, 0, 0});
  // A shield carried by the walker, sticking out in front of it.
  SceneObject* shield = scene.CreateObject("shield", &cc->gameObject());
  shield->SetLocalPosition({0.6f, 1, 0});
  shield->AddComponent<BoxCollider>(Vec3(0.2f, 1, 1));
  Tick(cc, {});
  for (int i = 0; i < 60; ++i) Tick(cc, {4, 0, 0});
  EXPECT_NEAR(cc->transform().position().x, 4, 0.1f);
}

}  // namespace
}  // namespace regolith
