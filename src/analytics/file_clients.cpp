/*
 * Turns each event into one line of JSON text and queues it for the background appender. The
 * tracker and attribution clients build their pairs with PairsToJson, the app-events client
 * serialises its typed values itself, and all three meet in AppendAnalyticsLine. Readiness is
 * counted in frames and only reported: LogAppEvent writes whether or not the client is ready.
 */
#include "analytics/file_clients.h"

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/log/log.h"
#include "core/math/float_text.h"
#include "core/scene/time.h"
#include "core/storage/background_appender.h"
#include "core/storage/data_folder.h"

namespace regolith {

std::string PairsToJson(const EventPairs* pairs) {
  if (!pairs) return "null";
  // Starting from an explicit object makes an empty map give "{}", distinct from the "null" of
  // absent pairs.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : *pairs) j[k] = v;
  return j.dump();
}

namespace {

void WarnCannotAppend(const std::filesystem::path& path) {
  static std::atomic<bool> warned{false};  // one warning per run, not one per event
  // exchange returns the previous value, so only the first caller logs, even when failures come
  // from several threads.
  if (!warned.exchange(true)) Log::Warning("Analytics: cannot append to " + path.string());
}

}  // namespace

// The client and event names are quoted and escaped here, but pairsJson is inserted as it stands
// and must already be valid JSON.
void AppendAnalyticsLine(const std::string& client, const std::string& event, const std::string& pairsJson) {
  // The line is made now, with this frame's time; only the writing leaves the frame thread.
  std::string line = "{\"client\":" + nlohmann::json(client).dump() + ",\"time\":" + FloatText(Time::time()) +
                     ",\"event\":" + nlohmann::json(event).dump() + ",\"pairs\":" + pairsJson + "}\n";
  BackgroundAppender::Append(DataFolder::PathOf("analytics.jsonl"), std::move(line), &WarnCannotAppend);
}

void FileAppEventsClient::Initialize() {
  initializeCalled_ = true;
  initializedAtFrame_ = Time::frameCount();
}

bool FileAppEventsClient::IsInitialized() {
  // Initialised at frame 10, the client answers false up to frame 12 and true from frame 13. A
  // second Initialize restarts the wait.
  return initializeCalled_ && Time::frameCount() - initializedAtFrame_ >= kReadyAfterFrames;
}

void FileAppEventsClient::LogAppEvent(const std::string& name, std::optional<double>,
                                      const AnalyticsParams& parameters) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Visiting the variant stores each value under its own JSON type, so numbers and booleans stay
  // unquoted.
  for (const auto& [k, v] : parameters) std::visit([&, key = k](const auto& value) { j[key] = value; }, v);
  AppendAnalyticsLine("app-events", name, j.dump());
}

void FileEventTrackerClient::Initialize(const std::string& appKey) { hasKey_ = !appKey.empty(); }

void FileEventTrackerClient::TrackEvent(const std::string& name, const EventPairs* pairs) {
  AppendAnalyticsLine("event-tracker", name, PairsToJson(pairs));
}

void FileAttributionClient::SendEvent(const std::string& name, const EventPairs* pairs) {
  AppendAnalyticsLine("attribution", name, PairsToJson(pairs));
}

}  // namespace regolith
