#pragma once
// The recording analytics clients, for tests and benchmarks: they send nothing anywhere. The
// three write every call they receive, in order, into one AnalyticsRecord that they share with
// whoever installed them; ScopedRecordingAnalytics installs them for its lifetime and owns that
// record:
//
//   ScopedRecordingAnalytics analytics;  // installed; the default clients come back after it
//   Trackers::SendEvent("baseBuild", EventPairs{{"element", "Floor"}});
//   analytics->TrackedValues("baseBuild", "element");  // {"Floor"}
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/analytics_clients.h"

namespace regolith {

enum class AnalyticsService { AppEvents, EventTracker, Attribution };
// "app-events", "event-tracker" or "attribution", as in the analytics file.
const char* ToString(AnalyticsService service);

// One call a recording client received.
struct AnalyticsCall {
  enum class Kind { Initialize, Config, Event };

  AnalyticsService service = AnalyticsService::EventTracker;
  Kind kind = Kind::Event;
  std::string event{};               // events only
  bool pairsAbsent = false;          // the tracker's and attribution's pairs were a null pointer
  EventPairs pairs{};                // the tracker's and attribution's events
  AnalyticsParams params{};          // the app-events client's events
  std::optional<double> valueToSum;  // the app-events client's events

  // "event-tracker initialize", "app-events event gameStart", ...
  std::string Describe() const;
};

class AnalyticsRecord {
 public:
  std::vector<AnalyticsCall> calls;
  int64_t callCount = 0;      // every call, kept or not
  bool keepCalls = true;      // false: only count them (benchmarks that send many events)
  std::string trackerAppKey;  // what the event tracker was initialised with
  // The app-events client answers "not ready" to this many queries first, then "ready".
  int appEventsNotReadyQueries = 0;

  void Add(AnalyticsCall call);
  // Every call described, in order (AnalyticsCall::Describe).
  std::vector<std::string> Described() const;
  // The values of the pair `key` of every event `event` the event tracker received, in order:
  // the "element" of every "baseBuild", say.
  std::vector<std::string> TrackedValues(std::string_view event, std::string_view key) const;
  void Clear();
};

class RecordingAppEventsClient : public AppEventsClient {
 public:
  explicit RecordingAppEventsClient(std::shared_ptr<AnalyticsRecord> record) : record_(std::move(record)) {}
  void Initialize() override;
  bool IsInitialized() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AnalyticsParams& parameters) override;

 private:
  std::shared_ptr<AnalyticsRecord> record_;
};

class RecordingEventTrackerClient : public EventTrackerClient {
 public:
  explicit RecordingEventTrackerClient(std::shared_ptr<AnalyticsRecord> record) : record_(std::move(record)) {}
  const EventTrackerConfig& Config() override;
  void Initialize(const std::string& appKey) override;
  void TrackEvent(const std::string& name, const EventPairs* pairs) override;

 private:
  std::shared_ptr<AnalyticsRecord> record_;
  EventTrackerConfig config_;
};

class RecordingAttributionClient : public AttributionClient {
 public:
  explicit RecordingAttributionClient(std::shared_ptr<AnalyticsRecord> record) : record_(std::move(record)) {}
  void Initialize() override;
  void SendEvent(const std::string& name, const EventPairs* pairs) override;

 private:
  std::shared_ptr<AnalyticsRecord> record_;
};

// Installs the three recording clients on one new record, and the default clients again when
// it goes.
class ScopedRecordingAnalytics {
 public:
  ScopedRecordingAnalytics();
  ~ScopedRecordingAnalytics();
  ScopedRecordingAnalytics(const ScopedRecordingAnalytics&) = delete;
  ScopedRecordingAnalytics& operator=(const ScopedRecordingAnalytics&) = delete;

  AnalyticsRecord* operator->() const { return record_.get(); }
  AnalyticsRecord& record() const { return *record_; }

 private:
  std::shared_ptr<AnalyticsRecord> record_;
};

}  // namespace regolith
