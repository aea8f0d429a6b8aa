/*
 * Stands in for the real services by turning calls into AnalyticsCall entries in one shared
 * AnalyticsRecord. Initialize, Config and event calls all pass through AnalyticsRecord::Add, so
 * their order across the three services is kept. The query methods read that list back, and find
 * nothing in it while keepCalls is false. ScopedRecordingAnalytics creates the record and swaps
 * the clients in and out.
 */
#include "analytics/recording_clients.h"

#include <utility>

namespace regolith {

const char* ToString(AnalyticsService service) {
  switch (service) {
    case AnalyticsService::AppEvents: return "app-events";
    case AnalyticsService::EventTracker: return "event-tracker";
    case AnalyticsService::Attribution: return "attribution";
  }
  // Reached only by a value outside the enum. Without a default case the compiler can warn when a
  // new service is not handled above.
  return "?";
}

std::string AnalyticsCall::Describe() const {
  std::string text = ToString(service);
  switch (kind) {
    case Kind::Initialize: return text + " initialize";
    case Kind::Config: return text + " config";
    case Kind::Event: return text + " event " + event;
  }
  return text;
}

// --- the record

void AnalyticsRecord::Add(AnalyticsCall call) {
  // Counted before the test, so callCount keeps rising while calls stays as it is.
  ++callCount;
  if (keepCalls) calls.push_back(std::move(call));
}

std::vector<std::string> AnalyticsRecord::Described() const {
  std::vector<std::string> out;
  for (const AnalyticsCall& c : calls) out.push_back(c.Describe());
  return out;
}

// Looks at the event tracker alone, because Trackers::SendEvent gives the same event to all three
// services and each value would otherwise appear several times. Events without the key add
// nothing, so the result can be shorter than the number of matching events.
std::vector<std::string> AnalyticsRecord::TrackedValues(std::string_view event, std::string_view key) const {
  std::vector<std::string> out;
  for (const AnalyticsCall& c : calls) {
    if (c.service != AnalyticsService::EventTracker || c.kind != AnalyticsCall::Kind::Event || c.event != event)
      continue;
    if (auto it = c.pairs.find(std::string(key)); it != c.pairs.end()) out.push_back(it->second);
  }
  return out;
}

// Empties only what was recorded: keepCalls, trackerAppKey and the remaining not-ready answers
// stay as they are.
void AnalyticsRecord::Clear() {
  calls.clear();
  callCount = 0;
}

// --- the clients

namespace {

AnalyticsCall Call(AnalyticsService service, AnalyticsCall::Kind kind, std::string event = {}) {
  AnalyticsCall c;
  c.service = service;
  c.kind = kind;
  c.event = std::move(event);
  return c;
}

AnalyticsCall EventWithPairs(AnalyticsService service, const std::string& name, const EventPairs* pairs) {
  AnalyticsCall c = Call(service, AnalyticsCall::Kind::Event, name);
  // A null pointer and an empty map both leave c.pairs empty; this flag tells them apart.
  c.pairsAbsent = pairs == nullptr;
  if (pairs) c.pairs = *pairs;
  return c;
}

}  // namespace

void RecordingAppEventsClient::Initialize() {
  record_->Add(Call(AnalyticsService::AppEvents, AnalyticsCall::Kind::Initialize));
}

bool RecordingAppEventsClient::IsInitialized() {
  // With the counter at 2, two queries answer false and the third answers true. The queries
  // themselves are not recorded.
  if (record_->appEventsNotReadyQueries <= 0) return true;
  --record_->appEventsNotReadyQueries;
  return false;
}

void RecordingAppEventsClient::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                           const AnalyticsParams& parameters) {
  AnalyticsCall c = Call(AnalyticsService::AppEvents, AnalyticsCall::Kind::Event, name);
  c.params = parameters;
  c.valueToSum = valueToSum;
  record_->Add(std::move(c));
}

// Reading the configuration counts as a call too, so the record shows whether it came before
// Initialize.
const EventTrackerConfig& RecordingEventTrackerClient::Config() {
  record_->Add(Call(AnalyticsService::EventTracker, AnalyticsCall::Kind::Config));
  return config_;
}

void RecordingEventTrackerClient::Initialize(const std::string& appKey) {
  // The key goes into the record rather than the call, so Described() does not show it. A later
  // Initialize overwrites it.
  record_->trackerAppKey = appKey;
  record_->Add(Call(AnalyticsService::EventTracker, AnalyticsCall::Kind::Initialize));
}

void RecordingEventTrackerClient::TrackEvent(const std::string& name, const EventPairs* pairs) {
  record_->Add(EventWithPairs(AnalyticsService::EventTracker, name, pairs));
}

void RecordingAttributionClient::Initialize() {
  record_->Add(Call(AnalyticsService::Attribution, AnalyticsCall::Kind::Initialize));
}

void RecordingAttributionClient::SendEvent(const std::string& name, const EventPairs* pairs) {
  record_->Add(EventWithPairs(AnalyticsService::Attribution, name, pairs));
}

// --- installing them

ScopedRecordingAnalytics::ScopedRecordingAnalytics() : record_(std::make_shared<AnalyticsRecord>()) {
  // Each client shares ownership of the record, so it lives as long as the scope or any of these
  // clients does.
  AnalyticsClients::Install(std::make_unique<RecordingAppEventsClient>(record_),
                            std::make_unique<RecordingEventTrackerClient>(record_),
                            std::make_unique<RecordingAttributionClient>(record_));
}

// Installs fresh defaults, not the clients that were there before: when a nested scope ends, the
// outer scope's clients are already gone.
ScopedRecordingAnalytics::~ScopedRecordingAnalytics() { AnalyticsClients::InstallDefaults(); }

}  // namespace regolith
