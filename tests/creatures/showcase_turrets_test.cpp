// The showcase turrets: they wait for their key, turn to their target, and fire their cosmetic
// projectiles from their two muzzles in turn (the first the frame they are aimed; the second
// turret in volleys of four numbered 0 to 3, every volley).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/input/input_system.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/projectiles.h"
#include "creatures/showcase_turrets.h"

namespace regolith {
namespace {

TemplateId Blank(const char* name) {
  return TemplateRegistry::Register({name, [](SceneObject&) {}});
}

TemplateId BulletOf(bool volley) {
  static const TemplateId straight =
      TemplateRegistry::Register({"test bullet", [](SceneObject& o) { o.AddComponent<TurretBullet>(); }});
  static const TemplateId shell =
      TemplateRegistry::Register({"test shell", [](SceneObject& o) { o.AddComponent<TurretBullet2>(); }});
  return volley ? shell : straight;
}

class ShowcaseTurretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    input = &scene->AddSystem<InputSystem>();
    root = scene->CreateObject("Showcase");
    head = scene->CreateObject("Head", root);
    head->SetLocalPosition(Vec3(0, 3, 0));
    target = scene->CreateObject("Target");
    target->SetPosition(Vec3(0, 3, 20));
  }
  void TearDown() override { scene.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  void Press(KeyCode key) {
    input->Push(InputEvent::KeyDown(key));
    Step();
    input->Push(InputEvent::KeyUp(key));
  }
  SceneObject* Muzzle(SceneObject& parent, const char* name, const Vec3& at) {
    SceneObject* m = scene->CreateObject(name, &parent);
    m->SetLocalPosition(at);
    return m;
  }
  template <class T>
  void Fill(T& t) {
    t.head = head;
    t.target = target;
    t.muzzle = flash;
    t.trail = trail;
    t.impact = impact;
  }

  std::unique_ptr<Scene> scene;
  InputSystem* input = nullptr;
  SceneObject* root = nullptr;
  SceneObject* head = nullptr;
  SceneObject* target = nullptr;
  TemplateId flash = Blank("test flash"), trail = Blank("test trail"), impact = Blank("test impact");
};

TEST_F(ShowcaseTurretTest, TheFirstTurretWaitsForFThenShootsTheFrameItIsAimedAndEveryIntervalAfter) {
  auto* turret = root->AddComponent<TurretController>();
  Fill(*turret);
  turret->bullet = BulletOf(false);
  SceneObject* left = Muzzle(*head, "Left", Vec3(1, 0, -0.3f));
  SceneObject* right = Muzzle(*head, "Right", Vec3(1, 0, 0.3f));
  turret->muzzles = {left, right};
  // Its head points its +x at the target: from rest that is a quarter turn.
  const Quat goal = Quat::LookRotation(Vec3::forward()) * Quat::Euler(0, -90, 0);

  Step(30);
  EXPECT_EQ(head->rotation(), Quat::identity()) << "inactive until the key";
  Press(KeyCode::F);
  int frames = 1;
  while (Quat::Angle(head->rotation(), goal) > 1 && frames < 120) {
    EXPECT_EQ(turret->shotsFired, 0) << "frame " << frames;
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 45) << "90 degrees at 120 a second, aimed within one degree";
  EXPECT_EQ(turret->shotsFired, 1) << "the first shot leaves in the frame the head is aimed";
  std::vector<TurretBullet*> bullets = scene->FindObjectsOfType<TurretBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  TurretBullet& b = *bullets[0];
  EXPECT_EQ(b.target.get(), target);
  EXPECT_EQ(b.bot.get(), root);
  EXPECT_EQ(b.exp, impact);
  ASSERT_TRUE(b.child);
  EXPECT_EQ(b.child->parent(), &b.gameObject()) << "the trail flies with the bullet";
  // It flies along its -x, at the target raised by one unit.
  const Vec3 way = target->position() + Vec3::up() - left->position();
  EXPECT_LT(Vec3::Angle(-b.transform().right(), way), 0.1f);

  Press(KeyCode::F);  // pressing again changes nothing
  int more = 1;
  while (turret->shotsFired == 1 && more < 200) {
    Step();
    ++more;
  }
  EXPECT_NEAR(more, 78, 1) << "1.3 s later";
  EXPECT_FALSE(turret->trash);
  bool fromRight = false;
  for (TurretBullet* bullet : scene->FindObjectsOfType<TurretBullet>())
    if (bullet->time < 0.02f) fromRight = Vec3::Distance(bullet->transform().position(), right->position()) < 0.1f;
  EXPECT_TRUE(fromRight) << "the muzzles take turns";
}

TEST_F(ShowcaseTurretTest, TheSecondTurretFiresAVolleyNumberedZeroToThreeOnEveryK) {
  auto* turret = root->AddComponent<TurretController2>();
  Fill(*turret);
  turret->bullet = BulletOf(true);
  SceneObject* holder = scene->CreateObject("Holder", head);
  turret->holder = holder;
  turret->muzzles = {Muzzle(*holder, "Left", Vec3(-0.3f, -1, 0)), Muzzle(*holder, "Right", Vec3(0.3f, -1, 0))};
  // Each shot's number, by the bullet's creation, as they appear.
  std::map<uint64_t, int> numbers;
  std::vector<int> order;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      for (const TurretBullet2* b : scene->FindObjectsOfType<TurretBullet2>())
        if (numbers.emplace(b->creationIndex(), b->n).second) order.push_back(b->n);
    }
  };

  run(60);
  EXPECT_TRUE(order.empty()) << "inactive until the key";
  Press(KeyCode::K);
  run(180);  // the head turns, the holder rises, four shots 0.3 s apart
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(turret->wasShoot);
  EXPECT_LT(Quat::Angle(holder->localRotation(), Quat::Euler(-30, 0, 0)), 1.0f);
  run(120);
  EXPECT_EQ(order.size(), 4u) << "one volley a key press";

  Press(KeyCode::K);
  run(120);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(turret->shotsFired, 8);
}

TEST_F(ShowcaseTurretTest, TheSecondTurretRaisesItsHolderOnlyOnceTheHeadIsAimedAndShellsLeaveAlongTheBarrel) {
  auto* turret = root->AddComponent<TurretController2>();
  Fill(*turret);
  turret->bullet = BulletOf(true);
  SceneObject* holder = scene->CreateObject("Holder", head);
  turret->holder = holder;
  SceneObject* left = Muzzle(*holder, "Left", Vec3(-0.3f, -1, 0));
  turret->muzzles = {left, Muzzle(*holder, "Right", Vec3(0.3f, -1, 0))};
  // The head points its -y at the target: from rest (looking down) a quarter turn up.
  const Quat goal = Quat::LookRotation(target->position() - head->position()) * Quat::Euler(-90, 0, 0);

  Press(KeyCode::K);
  while (Quat::Angle(head->rotation(), goal) > 1 && Time::frameCount() < 200) {
    EXPECT_EQ(holder->localRotation(), Quat::identity()) << "the holder waits for the head";
    Step();
  }
  for (int i = 0; i < 60 && turret->shotsFired == 0; ++i) Step();
  ASSERT_EQ(turret->shotsFired, 1);
  std::vector<TurretBullet2*> shells = scene->FindObjectsOfType<TurretBullet2>();
  ASSERT_EQ(shells.size(), 1u);
  // The shell keeps the muzzle's rotation turned a quarter about x: it flies out along the
  // barrel (the muzzle's -y), raised 30 degrees above the line to the target.
  const Vec3 barrel = left->rotation() * Vec3::down();
  EXPECT_LT(Vec3::Angle(shells[0]->transform().forward(), barrel), 0.1f);
  EXPECT_NEAR(Vec3::Angle(barrel, Vec3::forward()), 30, 1);
  EXPECT_GT(barrel.y, 0);
  EXPECT_EQ(shells[0]->n, 0);
}

}  // namespace
}  // namespace regolith
