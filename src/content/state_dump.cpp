#include "content/state_dump.h"

#include "construction/home_constructor.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/scene/time.h"

namespace regolith {

nlohmann::ordered_json DumpGameState(const Scene& scene) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["scene"] = scene.name;
  state["frame"] = Time::frameCount();
  state["time"] = Time::time();
  state["objects"] = scene.objectCount();
  if (const SceneObject* player = scene.FindWithTag("Player")) {
    const Vec3 p = player->position();
    const Vec3 r = player->eulerAngles();  // degrees, each in [0, 360)
    state["player"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}};
  }
  if (HomeConstructor::instance) state["home"] = HomeConstructor::instance->DumpState();
  // Headless runs record the sounds that started: how many times each clip played.
  if (auto* audio = scene.GetSystem<AudioSystem>())
    if (auto* recorded = dynamic_cast<RecordingAudioDevice*>(audio->device())) {
      nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
      for (const auto& r : recorded->records()) sounds[r.clip] = sounds.value(r.clip, 0) + 1;
      state["soundsPlayed"] = sounds;
    }
  return state;
}

}  // namespace regolith
