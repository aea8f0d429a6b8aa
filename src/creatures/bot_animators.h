#pragma once
// The armed showcase bots: two animators that walk a bot model over the navigation mesh to a set
// point while it keeps facing a target, and fire at it. Their shots are for show and hurt
// nothing.
//
//   BotAnimator   walks to `target` from its first frame and fires a projectile (a BotBullet
//                 with a trail) every `fireInterval` seconds, from its two muzzles in turn; the
//                 space bar fires one more.
//   BotAnimator1  waits for the key H, then walks to `target`; the key J sends it on to
//                 `target2` and starts bursts of `shotsInTime` ray-cast shots, each burst from
//                 the other muzzle, sweeping from below the line to the target to above it; the
//                 space bar fires one shot once it has started.
//
// Both set the walk's "isMoved" (walking) and "Angle" (the unsigned angle in degrees between
// where the body faces and where it walks, for the sideways and backward steps) every frame,
// and play a footstep on their animation's "_AudioStep" events and the shot sound on
// "_AudioShot". The agent never turns the body: the body faces the target.
#include <array>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class AnimController;
class AudioSource;
class NavAgent;

class BotAnimator : public Behaviour {
 public:
  Vec3 target;                        // setting: the point walked to
  Ref<SceneObject> targetShoot;       // setting: looked at and fired at
  Ref<NavAgent> agent;                // taken on the first frame
  Ref<AnimController> anim;           // taken on the first frame
  Ref<AudioSource> source;            // taken on the first frame
  std::array<AudioClipPtr, 2> steps;  // footsteps, in turn
  std::array<AudioClipPtr, 2> shots;  // one shot sound for each muzzle
  bool currentStep = false;
  bool currentShot = false;
  std::vector<TemplateId> muzzles;  // flashes; the one at index 3 is used
  std::vector<TemplateId> trails;   // index 0 is used
  std::vector<TemplateId> impacts;  // index 0 is used
  std::array<Ref<SceneObject>, 2> muzzleTransform;
  TemplateId bulletTemplate;  // carries a BotBullet
  float fireInterval = 0.7f;  // fixed, seconds
  float timeFire = 0;

  void Start() override;
  void Update() override;
  void _AudioStep();
  void _AudioShot();

 private:
  void Shot();
};

class BotAnimator1 : public Behaviour {
 public:
  Vec3 target;   // setting: walked to on H
  Vec3 target2;  // setting: walked to on J
  Ref<SceneObject> targetShoot;
  Ref<NavAgent> agent;
  Ref<AnimController> anim;
  Ref<AudioSource> source;
  std::array<AudioClipPtr, 2> steps;
  AudioClipPtr shots;
  bool currentStep = false;
  bool currentShot = false;
  TemplateId muzzles;  // the flash
  TemplateId impacts;  // where a shot's ray hits
  std::array<Ref<SceneObject>, 2> muzzleTransform;
  float fireInterval = 1.5f;   // fixed: seconds between bursts
  float fireInterval2 = 0.1f;  // fixed: seconds between the shots of a burst
  float timeFire = 0;
  float timeFire2 = 0;
  int shotsInTime = 7;  // fixed: shots a burst
  int shotsIn = 0;
  bool act = false;   // walking and aiming started
  bool fire = false;  // firing started

  void Start() override;
  void Update() override;
  void _AudioStep();
  void _AudioShot();
  void ShotPre();  // a new burst from the other muzzle (for an animation event)

 private:
  void Shot();
  void Face();  // the body to the target, the walk's parameters from the agent
};

}  // namespace regolith
