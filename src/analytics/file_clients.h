#pragma once
// The default analytics clients: each appends one JSON line per event it receives to
// "analytics.jsonl" in the data folder: {"client", "time", "event", "pairs"}, through the
// background appender, so the frame never waits for the file. The app-events client, like a
// real service, becomes ready a few frames after it was initialised.
#include <cstdint>
#include <string>

#include "analytics/analytics_clients.h"

namespace regolith {

// Appends a line for one delivered event (made at once, written off the frame thread).
// `pairsJson` is a JSON object's text or "null".
void AppendAnalyticsLine(const std::string& client, const std::string& event, const std::string& pairsJson);

class FileAppEventsClient : public AppEventsClient {
 public:
  static constexpr int64_t kReadyAfterFrames = 3;
  void Initialize() override;
  bool IsInitialized() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AnalyticsParams& parameters) override;

 private:
  bool initializeCalled_ = false;
  int64_t initializedAtFrame_ = 0;
};

class FileEventTrackerClient : public EventTrackerClient {
 public:
  const EventTrackerConfig& Config() override { return config_; }
  void Initialize(const std::string& appKey) override;
  void TrackEvent(const std::string& name, const EventPairs* pairs) override;

 private:
  EventTrackerConfig config_;
  bool hasKey_ = false;  // the key itself is kept by the service, never by us in a file
};

class FileAttributionClient : public AttributionClient {
 public:
  void Initialize() override {}
  void SendEvent(const std::string& name, const EventPairs* pairs) override;
};

// Text of an event's pairs as a JSON object, "null" when absent.
std::string PairsToJson(const EventPairs* pairs);

}  // namespace regolith
