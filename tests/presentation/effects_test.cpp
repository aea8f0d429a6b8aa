// The small presentation behaviours: self-removal after a lifetime, the full-screen fade, the
// obstruction fader's registration, the panel that shows itself and the particle birth sound.
#include <gtest/gtest.h>

#include <string>

#include "core/audio/audio_clip.h"
#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/render/obstruction_fader.h"
#include "core/render/particle_effect.h"
#include "core/scene/time.h"
#include "core/ui/image.h"
#include "presentation/effects.h"

namespace regolith {
namespace {

constexpr float kDt = 1.0f / 60;

class PresentationEffectsTest : public ::testing::Test {
 protected:
  // Time is global, so the clock is reset for each test. The systems are added before Load, and
  // the recording device lets a test count sounds by clip name.
  void SetUp() override {
    Time::Reset();
    audio = &scene.AddSystem<AudioSystem>();
    device = &audio->UseDevice<RecordingAudioDevice>();
    fader = &scene.AddSystem<ObstructionFader>();
    scene.Load();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  // Adding 0.5 rounds to the nearest frame, so a product a little below a whole number is not cut
  // down: 1.5 s gives 90 frames.
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

  Scene scene;
  AudioSystem* audio = nullptr;
  RecordingAudioDevice* device = nullptr;
  ObstructionFader* fader = nullptr;
};

struct RemovalCase {
  const char* what;
  // Below zero leaves the component's default alone, which the first case takes to be 10 s. For
  // DestroyParticle, zero means the effect's duration.
  float lifeTime;        // the behaviour's setting
  float effectDuration;  // < 0: no particle effect on the object
  float removedAfter;    // seconds
};

TEST_F(PresentationEffectsTest, SelfRemovingObjectsGoAfterTheirLifetime) {
  const RemovalCase cases[] = {
      {"TimedObjectDestroyer, default", -1, -1, 10},
      {"TimedObjectDestroyer, 2 s", 2, -1, 2},
      {"DestroyParticle, 0: the effect's duration", 0, 1.5f, 1.5f},
      {"DestroyParticle, its own lifetime wins", 0.5f, 3, 0.5f},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* o = scene.CreateObject("Effect");
    if (c.effectDuration >= 0) {
      auto* effect = o->AddComponent<ParticleEffect>();
      effect->duration = c.effectDuration;
      auto* remover = o->AddComponent<DestroyParticle>();
      remover->lifeTime = c.lifeTime;
    } else {
      auto* remover = o->AddComponent<TimedObjectDestroyer>();
      if (c.lifeTime >= 0) remover->lifeTime = c.lifeTime;
    }
    // Ref turns false when the object is destroyed, where a raw pointer would be left dangling.
    Ref<SceneObject> ref = o;
    // The time is bracketed, not hit exactly, because adding up steps of 1/60 s is not exact. For
    // 2 s, which is 120 frames, the object must exist after 118 and be gone after 121.
    Frames(FramesFor(c.removedAfter) - 2);
    EXPECT_TRUE(ref) << "still there just before";
    Frames(3);
    EXPECT_FALSE(ref) << "gone once its time is up";
  }
}

TEST_F(PresentationEffectsTest, FadeOutClearsTheImageOverFiveSecondsAndGoesAtSix) {
  SceneObject* o = scene.CreateObject("Fade");
  auto* image = o->AddComponent<Image>();
  // An alpha other than 1 at the start lets the first check show that the fade itself makes the
  // image opaque.
  image->color = Color(0.2f, 0.1f, 0.05f, 0.3f);
  o->AddComponent<Fade_out>();
  Ref<SceneObject> ref = o;

  Frames(1);
  EXPECT_NEAR(image->color.a, 1.0f, 0.01f) << "made opaque at the start";
  EXPECT_FLOAT_EQ(image->color.r, 0.2f) << "keeping its colour";
  // With the first frame this makes 150 frames, 2.5 s, half of the five-second fade. The next
  // steps reach 301 frames, just past 5 s, and then 362, just past 6 s.
  Frames(FramesFor(2.5f) - 1);
  EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
  Frames(FramesFor(2.5f) + 1);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  ASSERT_TRUE(ref) << "clear but still there";
  Frames(FramesFor(1) + 1);
  EXPECT_FALSE(ref);
}

TEST_F(PresentationEffectsTest, FadeToMeKeepsItsObjectRegisteredWhileItLives) {
  SceneObject* player = scene.CreateObject("Player");
  player->AddComponent<FadeToMe>();
  EXPECT_EQ(fader->targetCount(), 0u) << "registered on its first frame";
  Frames(1);
  EXPECT_EQ(fader->targetCount(), 1u);
  Destroy(player);
  // The frame after Destroy gives the object time to go and its registration with it.
  Frames(1);
  EXPECT_EQ(fader->targetCount(), 0u);
}

TEST_F(PresentationEffectsTest, PlanetsUiShowsAndHidesItsOwnObject) {
  SceneObject* panel = scene.CreateObject("Planets");
  auto* ui = panel->AddComponent<PlanetsUI>();
  ui->Hide();
  EXPECT_FALSE(panel->activeSelf());
  ui->Show();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PresentationEffectsTest, ParticleSoundPlaysOncePerFrameInWhichParticlesWereBorn) {
  SceneObject* o = scene.CreateObject("Sparks");
  auto* effect = o->AddComponent<ParticleEffect>();
  effect->Stop(true);  // it started on being added; the test emits its own bursts
  o->AddComponent<AudioSource>();
  auto* sound = o->AddComponent<ParticleSound>();
  sound->emitter = effect;
  sound->OnBirthSound = AudioClip::Synth("spark", 1.0f, [](float) { return 0.1f; });
  Frames(1);

  // The count per frame, and whether that frame should start the sound.
  struct FrameCase {
    int births;   // particles emitted before the frame
    int deaths;   // particles cleared before the frame
    bool sounds;  // the count grew since the previous frame
  };
  // The running counts are 0, 5, 5, 6, 0, 2, 5. Only a rise over the previous frame sounds, so the
  // drop from 6 to 0 is silent, and the 2 that follow count as a rise because the comparison is
  // with 0.
  const FrameCase frames[] = {
      {0, 0, false}, {5, 0, true}, {0, 0, false}, {1, 0, true}, {0, 6, false}, {2, 0, true}, {3, 0, true},
  };
  int expected = 0;
  for (const FrameCase& f : frames) {
    if (f.deaths) effect->Clear();
    // A burst without a RenderWorld to simulate it: the particles stay until cleared.
    if (f.births) {
      effect->burst = f.births;
      effect->Play();
      effect->Stop();
    }
    Frames(1);
    // The total is compared after every frame, so a missing or extra start shows up in the frame
    // that caused it.
    expected += f.sounds ? 1 : 0;
    EXPECT_EQ(device->Count("spark"), expected);
  }
}

TEST_F(PresentationEffectsTest, CheckSiblingIndexChangerDoesNothing) {
  SceneObject* o = scene.CreateObject("Item");
  o->AddComponent<CheckSiblingIndexChanger>();
  Frames(2);
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
}  // namespace regolith
