// Rigid bodies: dynamic ones drive their objects, kinematic ones follow them.
#include "core/physics/rigidbody.h"
#include "physics_fixture.h"

namespace regolith {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody* Crate(const Vec3& position) {
    BoxCollider* box = Box("crate", position);
    return box->gameObject().AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsAndComesToRestOnTheFloor) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* rb = Crate({0, 5, 0});
  Frames(30);
  // Half a second of free fall: about g t^2 / 2 below the start.
  EXPECT_NEAR(rb->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.06f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.2f);
  Frames(150);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
  // Rays see the body where it came to rest.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.object(), &rb->gameObject());
  EXPECT_NEAR(hit.point.y, 1, 0.03f);
}

TEST_F(RigidbodyTest, SettingsVelocityAndForces) {
  Rigidbody* rb = Crate({0, 0, 0});
  rb->useGravity = false;
  rb->SetVelocity({2, 0, 0});
  Frames(60);
  EXPECT_NEAR(rb->transform().position().x, 2, 0.05f);
  EXPECT_NEAR(rb->transform().position().y, 0, 1e-4f);

  rb->mass = 2;
  rb->AddForce({0, 4, 0}, ForceMode::Impulse);  // 2 units per second upwards
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, 2, 1e-3f);

  // Moving the object from game code puts the body there; it keeps its velocity.
  rb->MovePosition({10, 0, 0});
  Frames(1);
  EXPECT_NEAR(rb->transform().position().x, 10 + 2 * kDt, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
  Rigidbody* paddle = Crate({0, 0, 0});
  paddle->isKinematic = true;
  Rigidbody* ball = Crate({1.5f, 0, 0});
  ball->useGravity = false;
  ball->freezeRotation = true;
  Frames(10);
  EXPECT_EQ(paddle->transform().position(), Vec3(0, 0, 0));  // no gravity for a kinematic body
  for (int i = 0; i < 30; ++i) {
    paddle->transform().Translate({0.1f, 0, 0}, true);
    Frames(1);
  }
  EXPECT_GT(ball->transform().position().x, paddle->transform().position().x + 0.9f);
  EXPECT_EQ(ball->transform().rotation(), Quat::identity());

  // A body switched to kinematic stops moving by itself.
  ball->isKinematic = true;
  const Vec3 at = ball->transform().position();
  Frames(10);
  EXPECT_EQ(ball->transform().position(), at);
}

}  // namespace
}  // namespace regolith
