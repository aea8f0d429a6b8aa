#pragma once
// Trackers: the game's event sender. On creation it starts the app-events and event-tracker
// clients; from its first frame it waits for the app-events client to be ready and then
// reports "gameStart". SendEvent reports one event to all three services, in a fixed order,
// and can be called from anywhere, before or after this object exists.
#include <string>

#include "analytics/analytics_clients.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Trackers : public Behaviour {
 public:
  static inline Ref<Trackers> instance;

  void Awake() override;
  void Start() override;

  static void SendEvent(const std::string& ev, const EventPairs* dict = nullptr);
  static void SendEvent(const std::string& ev, const EventPairs& dict) { SendEvent(ev, &dict); }
};

// Starts the attribution client, which the analytics sender does not start itself.
class AttributionStarter : public Behaviour {
 public:
  void Awake() override { AnalyticsClients::attribution().Initialize(); }
};

}  // namespace regolith
