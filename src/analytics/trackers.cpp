/*
 * Logs each event, then passes it to the event tracker, the attribution client and the app-events
 * client in turn. Awake has to come before the routine in Start, which polls for the readiness
 * that Awake's Initialize sets going.
 */
#include "analytics/trackers.h"

#include "analytics/file_clients.h"
#include "core/log/log.h"

namespace regolith {

void Trackers::Awake() {
  AnalyticsClients::appEvents().Initialize();
  (void)AnalyticsClients::eventTracker().Config();  // read, nothing changed
  AnalyticsClients::eventTracker().Initialize(AnalyticsClients::TrackerAppKey());
  instance = this;
}

void Trackers::Start() {
  StartRoutine([] {
    // Until the client is ready the routine asks again next frame; Done then ends it, so one Start
    // sends one "gameStart".
    if (!AnalyticsClients::appEvents().IsInitialized()) return Wait::NextFrame();
    SendEvent("gameStart");
    return Wait::Done();
  });
}

void Trackers::SendEvent(const std::string& ev, const EventPairs* dict) {
  Log::Info("Send: " + ev + "(" + PairsToJson(dict) + ")");
  AnalyticsClients::eventTracker().TrackEvent(ev, dict);
  AnalyticsClients::attribution().SendEvent(ev, dict);
  // Absent pairs become an empty map here, so this client cannot tell them from empty ones.
  AnalyticsParams params;
  if (dict)
    for (const auto& [k, v] : *dict) params[k] = v;
  AnalyticsClients::appEvents().LogAppEvent(ev, std::nullopt, params);
}

}  // namespace regolith
