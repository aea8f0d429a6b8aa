#include "app/engine_setup.h"

#include "content/scenes.h"
#include "core/animation/animation_system.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/input/input_system.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/physics/physics_world.h"
#include "core/render/obstruction_fader.h"
#include "core/render/render_world.h"
#include "core/tween/tween_system.h"
#include "core/ui/event_system.h"

namespace regolith {

void InstallEngineSystems(Scene& scene, Backend backend) {
  scene.AddSystem<InputSystem>();
  scene.AddSystem<EventSystem>();
  scene.AddSystem<PhysicsWorld>();
  scene.AddSystem<TweenSystem>();
  scene.AddSystem<AnimationSystem>();
  // Headless runs step a fixed clock and must replay alike: navigation rebuilds in lockstep.
  scene.AddSystem<NavMeshSystem>(GameNavBakeSettings()).SetLockstepRebuilds(backend == Backend::Headless);
  scene.AddSystem<RenderWorld>();
  scene.AddSystem<ObstructionFader>();
  auto& audio = scene.AddSystem<AudioSystem>();
  // Headless runs keep a record of what played; the desktop backend attaches its device.
  if (backend == Backend::Headless) audio.UseDevice<RecordingAudioDevice>();
}

}  // namespace regolith
