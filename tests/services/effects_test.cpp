// Particle effects and the obstruction fader, stepped through whole frames.
#include <gtest/gtest.h>

#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/render/obstruction_fader.h"
#include "core/render/particle_effect.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Fixed step, so lifetimes and fades can be counted in frames: 15 frames are 0.25 s and 60 are one
// second.
constexpr float kDt = 1.0f / 60;

class EffectsTest : public ::testing::Test {
 protected:
  // Clock and screen size are static, so each test sets them anew. Both systems are added before
  // the scene loads.
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1280, 720);
    world = &scene.AddSystem<RenderWorld>();
    fader = &scene.AddSystem<ObstructionFader>();
    scene.Load();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  // `at` is the middle of the box. All boxes share one material, so a fade that changed the
  // material instead of the single renderer would show on the others as well.
  MeshRenderer* Box(const std::string& name, const Vec3& at, const Vec3& size) {
    SceneObject* o = scene.CreateObject(name);
    o->SetPosition(at);
    return o->AddComponent<MeshRenderer>(Mesh::Box(size), material);
  }

  Scene scene;
  RenderWorld* world = nullptr;
  ObstructionFader* fader = nullptr;
  MaterialPtr material = Material::Create("wall");
};

TEST_F(EffectsTest, NonLoopingEffectRisesThenDiesOutAfterItsDuration) {
  // Created inactive so that the settings are in place before activation starts the effect.
  SceneObject* impact = scene.CreateObject("impact", nullptr, false);
  auto* fx = impact->AddComponent<ParticleEffect>();
  fx->duration = 1.0f;
  fx->emissionRate = 30;
  fx->startLifetime = 0.5f;
  fx->burst = 4;
  impact->SetActive(true);
  EXPECT_EQ(fx->particleCount(), 4);  // played on awake: the burst is out at once
  EXPECT_TRUE(fx->isPlaying());

  // 45 frames are 0.75 s, past the burst's 0.5 s life. 30 a second living 0.5 s keep about 15
  // alive; the range allows one either way for where emission falls within a frame.
  Frames(45);  // the burst has died; 30 per second living half a second
  EXPECT_GE(fx->particleCount(), 14);
  EXPECT_LE(fx->particleCount(), 16);
  // 60 frames in all reach the 1 s duration. Emission ends there, but the effect counts as playing
  // until its last particle dies.
  Frames(15);
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());  // the last ones are still alive
  EXPECT_GT(world->stats().particles, 0);
  // 31 frames are 0.517 s, just over the lifetime of a particle emitted at the very end.
  Frames(31);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());

  // Particles move along the object's forward axis within the spread.
  fx->transform().SetRotation(Quat::Euler(0, 90, 0));
  // A quarter turn about y points forward along +x. At 10 degrees off the axis, speed 2 still
  // leaves 2 x cos 10 = 1.97 along x, so 1.9 holds for the whole spread.
  fx->spreadAngle = 10;
  fx->startSpeed = 2;
  fx->Play();
  Frames(10);
  ASSERT_GT(fx->particleCount(), 0);
  for (const Particle& p : fx->particles()) EXPECT_GT(p.velocity.x, 1.9f);
}

TEST_F(EffectsTest, LoopingEffectKeepsEmittingUntilStopped) {
  auto* fx = scene.CreateObject("smoke")->AddComponent<ParticleEffect>();
  fx->loop = true;
  fx->duration = 0.5f;
  fx->startLifetime = 0.2f;
  // Two seconds are four times the duration, and particles live only 0.2 s, so those alive now
  // were emitted long after the first round ended.
  Frames(120);
  EXPECT_TRUE(fx->isEmitting());
  EXPECT_GT(fx->particleCount(), 0);
  fx->Stop();
  // Stop lets living particles run out: 0.25 s is longer than their 0.2 s. Deactivation below
  // clears them at once, without a frame.
  Frames(15);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  fx->gameObject().SetActive(false);  // deactivation stops and clears
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(EffectsTest, FaderFadesAWallBetweenCameraAndPlayerAndRestoresIt) {
  SceneObject* camObj = scene.CreateObject("camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  // The line from the camera to the player passes x = 0, y = 2.6 at the wall's depth, inside its
  // height of 0 to 4, and y = 3.8 at the glass. The box at x 7 to 9 is clear of it.
  camObj->SetPosition(Vec3(0, 5, -10));
  camObj->LookAt(Vec3(0, 1, 0));

  MeshRenderer* player = Box("player", Vec3(0, 1, 0), Vec3(1, 2, 1));
  MeshRenderer* wall = Box("wall", Vec3(0, 2, -4), Vec3(6, 4, 0.3f));
  MeshRenderer* aside = Box("aside", Vec3(8, 2, -4), Vec3(2, 4, 0.3f));
  MeshRenderer* glass = Box("glass", Vec3(0, 3, -7), Vec3(6, 4, 0.3f));  // also in the way, but opted out
  glass->fadeWhenObstructing = false;
  ObstructionFader::Register(player->gameObject());
  // Registering the same object twice must leave one target, so that the single Unregister below
  // removes it completely.
  ObstructionFader::Register(player->gameObject());
  EXPECT_EQ(fader->targetCount(), 1u);

  Frames(1);
  EXPECT_LT(wall->fadeAlpha(), 1.0f);  // on its way down
  EXPECT_GT(wall->fadeAlpha(), fader->fadedAlpha);
  Frames(20);  // longer than fadeSeconds
  // Compared exactly: the fade must stop on its target value and not merely come near it.
  EXPECT_EQ(wall->fadeAlpha(), fader->fadedAlpha);
  // The faded wall is counted as transparent although its shared material was never marked so.
  EXPECT_EQ(world->stats().transparentItems, 1);
  EXPECT_EQ(aside->fadeAlpha(), 1.0f);
  EXPECT_EQ(player->fadeAlpha(), 1.0f);
  EXPECT_EQ(glass->fadeAlpha(), 1.0f);

  // The line of sight now crosses the wall's depth at x = 12, beyond the wall and also beyond the
  // box on the right, so nothing is in the way.
  player->gameObject().SetPosition(Vec3(20, 1, 0));  // walked out from behind the wall
  Frames(1);
  EXPECT_GT(wall->fadeAlpha(), fader->fadedAlpha);
  Frames(20);
  EXPECT_EQ(wall->fadeAlpha(), 1.0f);

  // Gone from the fader: the wall stays solid even when the player returns behind it.
  ObstructionFader::Unregister(player->gameObject());
  player->gameObject().SetPosition(Vec3(0, 1, 0));
  Frames(5);
  EXPECT_EQ(wall->fadeAlpha(), 1.0f);
}

TEST_F(EffectsTest, FaderTestsOnlyWhatMovedWhileTheViewStandsStill) {
  SceneObject* camObj = scene.CreateObject("camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->SetPosition(Vec3(0, 5, -10));
  MeshRenderer* player = Box("player", Vec3(0, 1, 0), Vec3(1, 2, 1));
  // A child of the registered object belongs to the target, and so must never be treated as an
  // obstruction.
  SceneObject* limb = scene.CreateObject("limb", &player->gameObject());
  limb->AddComponent<MeshRenderer>(Mesh::Box(Vec3(0.2f, 1, 0.2f)), material);
  MeshRenderer* door = Box("door", Vec3(8, 2, -4), Vec3(2, 4, 0.3f));
  Box("far", Vec3(30, 2, 30), Vec3(2, 4, 2));
  ObstructionFader::Register(player->gameObject());

  Frames(1);
  // Everything is counted here, the target's own parts included; only later frames are limited to
  // what moved.
  EXPECT_EQ(fader->testedLastFrame(), world->renderers().size()) << "a first view tests everything";
  Frames(1);
  EXPECT_EQ(fader->testedLastFrame(), 0u) << "nothing moved";
  limb->SetLocalPosition(Vec3(0.3f, 0, 0));
  Frames(1);
  EXPECT_EQ(fader->testedLastFrame(), 0u) << "the target's own parts never fade";

  door->gameObject().SetPosition(Vec3(0, 2, -4));  // slides into the way
  Frames(1);
  // Only the door is tested, since neither the camera nor the target moved.
  EXPECT_EQ(fader->testedLastFrame(), 1u);
  Frames(20);
  EXPECT_EQ(door->fadeAlpha(), fader->fadedAlpha);
  door->gameObject().SetPosition(Vec3(8, 2, -4));
  // The same 21 frames that faded it are enough to bring it back to fully solid.
  Frames(21);
  EXPECT_EQ(door->fadeAlpha(), 1.0f);

  MeshRenderer* crate = Box("crate", Vec3(0, 3, -6), Vec3(2, 2, 2));  // appears in the way
  Frames(1);
  // A new renderer makes the fader test the whole list again, not just the newcomer.
  EXPECT_EQ(fader->testedLastFrame(), world->renderers().size());
  EXPECT_LT(crate->fadeAlpha(), 1.0f);
  // Moving the camera changes every line of sight, so earlier results can't be kept.
  camObj->SetPosition(Vec3(0, 5, -9));
  Frames(1);
  EXPECT_EQ(fader->testedLastFrame(), world->renderers().size()) << "the camera moved";
}

}  // namespace
}  // namespace regolith
