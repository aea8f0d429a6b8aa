#pragma once
// The three analytics service clients the game reports to, behind interfaces, and the
// process-wide registry that holds the ones in use. The default clients (file_clients.h)
// append one JSON line per delivered event to "analytics.jsonl" in the data folder; tests
// install their own. Clients are fire-and-forget: nothing is read back but the ready flag.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace regolith {

// An event's pairs: text keys to text values. Absent pairs are passed as a null pointer.
using EventPairs = std::map<std::string, std::string>;
// The app-events client takes general values.
using AnalyticsValue = std::variant<std::string, double, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class AppEventsClient {
 public:
  virtual ~AppEventsClient() = default;
  virtual void Initialize() = 0;  // no completion or visibility callbacks
  virtual bool IsInitialized() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const AnalyticsParams& parameters) = 0;
};

struct EventTrackerConfig {
  bool debugLog = false;
  bool batching = true;
};

class EventTrackerClient {
 public:
  virtual ~EventTrackerClient() = default;
  virtual const EventTrackerConfig& Config() = 0;
  virtual void Initialize(const std::string& appKey) = 0;
  virtual void TrackEvent(const std::string& name, const EventPairs* pairs) = 0;
};

class AttributionClient {
 public:
  virtual ~AttributionClient() = default;
  virtual void Initialize() = 0;
  virtual void SendEvent(const std::string& name, const EventPairs* pairs) = 0;
};

class AnalyticsClients {
 public:
  // The clients in use; the default file-backed ones are made on first use.
  static AppEventsClient& appEvents();
  static EventTrackerClient& eventTracker();
  static AttributionClient& attribution();

  static void Install(std::unique_ptr<AppEventsClient> appEvents, std::unique_ptr<EventTrackerClient> eventTracker,
                      std::unique_ptr<AttributionClient> attribution);
  static void InstallDefaults();

  // The event tracker's app key: a 20-digit build setting, overridable through the
  // environment variable REGOLITH_TRACKER_APP_KEY. Never written to a log.
  static std::string TrackerAppKey();
  static constexpr const char* kDefaultTrackerAppKey = "00000000000000000000";

 private:
  static void EnsureInstalled();
};

}  // namespace regolith
