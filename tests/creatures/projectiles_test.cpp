// The defences' cosmetic projectiles: flight, burst on arrival, end of life, a lost target.
#include <gtest/gtest.h>

#include <memory>

#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/projectiles.h"

namespace regolith {
namespace {

class ProjectilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // A bullet of type T at the origin, facing +z (so a straight bullet flies along -x), with a trail.
  template <class T>
  T* Fire(SceneObject* target, const Vec3& at = Vec3(0, 0, 0)) {
    SceneObject* o = scene->CreateObject("Bullet");
    o->SetPosition(at);
    auto* b = o->AddComponent<T>();
    b->child = scene->CreateObject("Trail");
    b->exp = Impact();
    b->target = target;
    return b;
  }
  static TemplateId Impact() {
    static const TemplateId id = TemplateRegistry::Register({"test impact", [](SceneObject&) {}});
    return id;
  }
  int Count(const char* name) const {
    int n = 0;
    for (SceneObject* root : scene->roots())
      if (root->name == name) ++n;
    return n;
  }
  std::unique_ptr<Scene> scene;
};

TEST_F(ProjectilesTest, StraightBulletsFlyAlongMinusXAndBurstAtTheirDistance) {
  struct Case {
    const char* kind;
    float speed, burst;
  };
  for (const Case c : {Case{"turret", 45, 1.7f}, Case{"bot", 25, 2.2f}}) {
    SetUp();
    SceneObject* target = scene->CreateObject("Target");
    target->SetPosition(Vec3(-10, 0, 0));
    StraightBullet* b = c.kind[0] == 't' ? static_cast<StraightBullet*>(Fire<TurretBullet>(target))
                                         : static_cast<StraightBullet*>(Fire<BotBullet>(target));
    SceneObject* bullet = &b->gameObject();
    Step();
    EXPECT_NEAR(bullet->position().x, -c.speed / 60, 1e-4) << c.kind;
    // It bursts on the first frame it is closer than its burst distance.
    const int frames = static_cast<int>((10 - c.burst) / (c.speed / 60)) + 1;
    Step(frames - 2);
    EXPECT_EQ(Count("test impact"), 0) << c.kind;
    Step();
    EXPECT_EQ(Count("test impact"), 1) << c.kind;
    EXPECT_EQ(Count("Bullet"), 0) << c.kind;
    EXPECT_EQ(Count("Trail"), 0) << c.kind << ": the trail goes with it";
  }
}

TEST_F(ProjectilesTest, EndsAtItsLifetimeOrAtOnceWhenItsTargetIsGone) {
  SceneObject* far = scene->CreateObject("Target");
  far->SetPosition(Vec3(-1000, 0, 0));
  Fire<TurretBullet>(far);
  Step(60);  // 1 s: not yet over (more than the lifetime ends it)
  EXPECT_EQ(Count("Bullet"), 1);
  Step(2);
  EXPECT_EQ(Count("Bullet"), 0);
  EXPECT_EQ(Count("test impact"), 0) << "no burst in the air";

  SceneObject* doomed = scene->CreateObject("Target");
  doomed->SetPosition(Vec3(-1000, 0, 0));
  Fire<TurretBullet2>(doomed, Vec3(0, 50, 0));
  Step();
  scene->Destroy(doomed);
  Step(2);
  EXPECT_EQ(Count("Bullet"), 0);
  EXPECT_EQ(Count("Trail"), 0);
}

TEST_F(ProjectilesTest, VolleyShotsArcDownAndBurstNearTheGround) {
  SceneObject* target = scene->CreateObject("Target");
  TurretBullet2* b = Fire<TurretBullet2>(target, Vec3(0, 3, 0));
  b->n = 2;  // pitches down 0.6 degrees a frame at 60 frames per second
  SceneObject* bullet = &b->gameObject();
  float lastY = 3;
  bool burst = false;
  for (int frame = 0; frame < 180 && !burst; ++frame) {
    Step();
    burst = Count("test impact") == 1;
    if (!burst) {
      EXPECT_LE(bullet->position().y, lastY);
      lastY = bullet->position().y;
    }
  }
  EXPECT_TRUE(burst);
  EXPECT_GT(lastY, 1.5f) << "it bursts on the frame it comes down to 1.5";
}

}  // namespace
}  // namespace regolith
