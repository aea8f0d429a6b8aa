/*
 * Keeps one process-wide set of three service clients and hands out references to them. Each
 * accessor fills an empty set with the file-backed defaults, then dereferences its own slot.
 * Install destroys the clients it replaces, so a reference obtained earlier must not be used after
 * it. Nothing here takes a lock.
 */
#include "analytics/analytics_clients.h"

#include <cstdlib>

#include "analytics/file_clients.h"

namespace regolith {

namespace {
struct Registry {
  std::unique_ptr<AppEventsClient> appEvents;
  std::unique_ptr<EventTrackerClient> eventTracker;
  std::unique_ptr<AttributionClient> attribution;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void AnalyticsClients::EnsureInstalled() {
  // The app-events slot stands for all three, so Install needs three non-null clients: the other
  // two slots are dereferenced without a test of their own.
  if (!registry().appEvents) InstallDefaults();
}

AppEventsClient& AnalyticsClients::appEvents() {
  EnsureInstalled();
  return *registry().appEvents;
}
EventTrackerClient& AnalyticsClients::eventTracker() {
  EnsureInstalled();
  return *registry().eventTracker;
}
AttributionClient& AnalyticsClients::attribution() {
  EnsureInstalled();
  return *registry().attribution;
}

void AnalyticsClients::Install(std::unique_ptr<AppEventsClient> appEvents,
                               std::unique_ptr<EventTrackerClient> eventTracker,
                               std::unique_ptr<AttributionClient> attribution) {
  registry().appEvents = std::move(appEvents);
  registry().eventTracker = std::move(eventTracker);
  registry().attribution = std::move(attribution);
}

void AnalyticsClients::InstallDefaults() {
  Install(std::make_unique<FileAppEventsClient>(), std::make_unique<FileEventTrackerClient>(),
          std::make_unique<FileAttributionClient>());
}

std::string AnalyticsClients::TrackerAppKey() {
  const char* fromEnv = std::getenv("REGOLITH_TRACKER_APP_KEY");
  // A variable that is set but empty counts as unset.
  if (fromEnv && *fromEnv) return fromEnv;
  return kDefaultTrackerAppKey;
}

}  // namespace regolith
