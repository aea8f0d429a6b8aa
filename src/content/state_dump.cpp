#include "content/state_dump.h"

#include "construction/home_constructor.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"

namespace regolith {

namespace {

// Each inventory the manager shows, as its slots: null for an empty one, else the item's name and
// count.
nlohmann::ordered_json DumpInventories(const InvManager& manager) {
  nlohmann::ordered_json inventories = nlohmann::ordered_json::object();
  const char* const names[] = {"player", "equipment", "loot"};
  for (int number = 0; number < 3; ++number) {
    const Invent* inventory = manager.GetInvent(number);
    if (!inventory) continue;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const ItemPtr& item : inventory->items)
      slots.push_back(item ? nlohmann::ordered_json{{"name", item->name}, {"count", item->countInSlot}}
                           : nlohmann::ordered_json());
    inventories[names[number]] = std::move(slots);
  }
  return inventories;
}

}  // namespace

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
  if (InvManager::instance) state["inventories"] = DumpInventories(*InvManager::instance);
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
