// The armed showcase bots: BotAnimator's projectiles from its two muzzles in turn, and
// BotAnimator1's keys and its bursts of ray-cast shots sweeping up across the line to the target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/engine_setup.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/physics/box_collider.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/bot_animators.h"
#include "creatures/projectiles.h"

namespace regolith {
namespace {

// Each test template leaves its objects by name, so the tests count what was made.
TemplateId Named(
    const char* name, void (*build)(SceneObject&) = [](SceneObject&) {}) {
  // The registry hands back an id, and an instance made from it carries `name`, which is how Made
  // finds it later. Without a `build` of its own a template gives a bare object with no behaviour.
  return TemplateRegistry::Register({name, build});
}
TemplateId Flash() {
  // A function-local static registers the template once, on the first call, and gives the same id
  // ever after. The test that compares a bullet's `exp` with Impact() depends on that.
  static const TemplateId id = Named("test flash");
  return id;
}
TemplateId Trail() {
  static const TemplateId id = Named("test trail");
  return id;
}
TemplateId Impact() {
  static const TemplateId id = Named("test impact");
  return id;
}
TemplateId Bullet() {
  static const TemplateId id = Named("test bullet", [](SceneObject& o) { o.AddComponent<BotBullet>(); });
  return id;
}

class BotAnimatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder([this](Scene& s) {
      SceneObject* ground = s.CreateObject("Ground");
      // A box one unit tall centred at -0.5 has its top at 0, the height the bots stand at.
      ground->SetPosition(Vec3(0, -0.5f, 0));
      ground->AddComponent<NavMeshGround>()->size = Vec3(40, 1, 40);
      // A wall across the way ahead, which the rays hit; the target is a point on it.
      SceneObject* wall = s.CreateObject("Wall");
      wall->SetPosition(Vec3(0, 0, 12));
      // The wall is 0.3 thick around z = 12, so its near face is at 11.85 and the target at 11.8
      // lies just before it. It reaches from y = -5 to 5, which leaves room for shots that pass
      // below and above the target.
      wall->AddComponent<BoxCollider>(Vec3(20, 10, 0.3f));
      target = s.CreateObject("Target");
      target->SetPosition(Vec3(0, 1, 11.8f));
    });
    scene->Load();
  }
  // A bot at the origin with two muzzles a metre up, one to each side.
  SceneObject* MakeBot() {
    SceneObject* o = scene->CreateObject("Bot");
    o->AddComponent<NavAgent>();
    // The order matters: Muzzles takes children 0 and 1, so the one at x = -0.4 is the first to
    // fire. The two stand 0.8 apart, far more than the 0.1 by which the tests match a flash to its
    // muzzle.
    for (float x : {-0.4f, 0.4f}) scene->CreateObject("Muzzle", o)->SetLocalPosition(Vec3(x, 1, 0.5f));
    return o;
  }
  std::array<Ref<SceneObject>, 2> Muzzles(SceneObject& bot) { return {bot.GetChild(0), bot.GetChild(1)}; }
  BotAnimator& MakeAnimator() {
    SceneObject* o = MakeBot();
    auto* a = o->AddComponent<BotAnimator>();
    a->target = Vec3(3, 0, 0);
    a->targetShoot = target;
    // Only the fourth entry holds a template, so each flash the tests count comes from that one.
    a->muzzles = {TemplateId{}, TemplateId{}, TemplateId{}, Flash()};
    a->trails = {Trail()};
    a->impacts = {Impact()};
    a->muzzleTransform = Muzzles(*o);
    a->bulletTemplate = Bullet();
    return *a;
  }
  BotAnimator1& MakeAnimator1() {
    SceneObject* o = MakeBot();
    auto* a = o->AddComponent<BotAnimator1>();
    a->target = Vec3(2, 0, 0);
    a->target2 = Vec3(-2, 0, 0);
    a->targetShoot = target;
    a->muzzles = Flash();
    a->impacts = Impact();
    a->muzzleTransform = Muzzles(*o);
    return *a;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  void Key(KeyCode key) {
    // The press is seen by the step that follows, while the release stays queued until the next
    // step after Key returns. A key press therefore costs one frame, which counts in the timings
    // below.
    scene->GetSystem<InputSystem>()->Push(InputEvent::KeyDown(key));
    Step();
    scene->GetSystem<InputSystem>()->Push(InputEvent::KeyUp(key));
  }
  std::vector<SceneObject*> Made(const char* name) const {
    std::vector<SceneObject*> out;
    // Looks at root objects only, so a trail parented to its bullet is not found. The tests index
    // the result as the order of making: the first shot in front, the latest at the back.
    for (SceneObject* root : scene->roots())
      if (root->name == name) out.push_back(root);
    return out;
  }

  // Declared before the scene and so destroyed after it: whatever the scene logs while it is torn
  // down is still captured.
  ScopedLogCapture log{StderrDuringCapture::Silence};
  std::unique_ptr<Scene> scene;
  SceneObject* target = nullptr;
};

TEST_F(BotAnimatorsTest, BotAnimatorFiresFromItsMuzzlesInTurnWhileItWalksFacingTheTarget) {
  BotAnimator& bot = MakeAnimator();
  Step(40);  // 0.67 s: not yet
  EXPECT_TRUE(Made("test bullet").empty());
  // 43 frames are 0.72 s, so the first shot has to fall between 0.67 s and 0.72 s.
  Step(3);
  ASSERT_EQ(Made("test bullet").size(), 1u);
  SceneObject* bullet = Made("test bullet")[0];
  auto* b = bullet->GetComponent<BotBullet>();
  ASSERT_TRUE(b->child);
  EXPECT_EQ(b->child->parent(), bullet) << "the trail rides on the projectile";
  EXPECT_EQ(b->target.get(), target);
  EXPECT_EQ(b->bot.get(), &bot.gameObject());
  EXPECT_EQ(b->exp, Impact());
  ASSERT_EQ(Made("test flash").size(), 1u);
  // The bot walks on after the shot and its muzzle with it, hence a tolerance instead of equality.
  EXPECT_LT(Vec3::Distance(Made("test flash")[0]->position(), bot.muzzleTransform[0]->position()), 0.1f);

  Step(44);  // the next one, from the other muzzle
  ASSERT_EQ(Made("test flash").size(), 2u);
  EXPECT_LT(Vec3::Distance(Made("test flash")[1]->position(), bot.muzzleTransform[1]->position()), 0.1f);
  Key(KeyCode::Space);
  EXPECT_EQ(Made("test flash").size(), 3u) << "the space bar fires one more";

  Step(120);
  const Vec3 at = bot.transform().position();
  EXPECT_GT(at.x, 2.0f) << "it walks to its point";
  // Height counts here. From about (3, 0, 0) the way to the target is (-3, 1, 11.8), and a level
  // forward would give a dot product of only 0.997, so the bot must also tip up by nearly five
  // degrees.
  const Vec3 toTarget = (target->position() - at).normalized();
  EXPECT_GT(Vec3::Dot(bot.transform().forward(), toTarget), 0.999f) << "facing the target, not the way";
}

TEST_F(BotAnimatorsTest, BotAnimator1WaitsForHThenJStartsBurstsSweepingUpAcrossTheLine) {
  BotAnimator1& bot = MakeAnimator1();
  Key(KeyCode::Space);
  Step(60);
  EXPECT_TRUE(Made("test flash").empty()) << "nothing before H";
  EXPECT_LT(bot.transform().position().magnitude(), 0.01f);

  Key(KeyCode::H);
  Step(60);
  EXPECT_GT(bot.transform().position().x, 0.5f) << "H sends it to its first point";
  EXPECT_TRUE(Made("test flash").empty()) << "and it does not fire on its own yet";

  Key(KeyCode::J);
  Step(60);  // the first burst: seven shots a tenth of a second apart
  const std::vector<SceneObject*> impacts = Made("test impact");
  ASSERT_EQ(impacts.size(), 7u);
  for (size_t i = 1; i < impacts.size(); ++i)
    EXPECT_GT(impacts[i]->position().y, impacts[i - 1]->position().y) << "shot " << i << " hits higher";
  EXPECT_LT(impacts.front()->position().y, target->position().y) << "from below the line";
  EXPECT_GT(impacts.back()->position().y, target->position().y) << "to above it";
  ASSERT_EQ(Made("test flash").size(), 7u);
  // Taken before stepping on, because the next burst puts its own flashes at the back of the list.
  const Vec3 burstMuzzle = Made("test flash").back()->position();

  // With the key's own frame this makes 151 frames, about 2.5 s since J. The second burst, from
  // 1.5 s to about 2.1 s, is over and a third is not due before 3 s, so the count is exactly 14.
  Step(90);  // the next burst, 1.5 s after the first began, comes from the other muzzle
  EXPECT_EQ(Made("test impact").size(), 14u);
  EXPECT_GT(Vec3::Distance(burstMuzzle, Made("test flash").back()->position()), 0.5f);
  EXPECT_LT(bot.transform().position().x, 0) << "J sends it on to its second point";
  Key(KeyCode::Space);
  EXPECT_EQ(Made("test flash").size(), 15u) << "the space bar fires one more";
}

}  // namespace
}  // namespace regolith
