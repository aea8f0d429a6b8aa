// Event reporting: the log line, the order of the three clients, and when "gameStart" goes out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/trackers.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "support/scoped_env.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

struct Calls {
  std::vector<std::string> order;  // "client:what:event"
  std::string appKey;
  std::vector<AnalyticsParams> appParams;
  std::vector<bool> pairsAbsent;   // per tracker/attribution call
  int readyAfterQueries = 0;
};

class FakeApp : public AppEventsClient {
 public:
  explicit FakeApp(Calls& c) : c_(c) {}
  void Initialize() override { c_.order.push_back("app:init"); }
  bool IsInitialized() override { return --c_.readyAfterQueries < 0; }
  void LogAppEvent(const std::string& name, std::optional<double> sum, const AnalyticsParams& p) override {
    EXPECT_FALSE(sum.has_value());
    c_.order.push_back("app:log:" + name);
    c_.appParams.push_back(p);
  }
  Calls& c_;
};

class FakeTracker : public EventTrackerClient {
 public:
  explicit FakeTracker(Calls& c) : c_(c) {}
  const EventTrackerConfig& Config() override {
    c_.order.push_back("tracker:config");
    return config_;
  }
  void Initialize(const std::string& key) override {
    c_.order.push_back("tracker:init");
    c_.appKey = key;
  }
  void TrackEvent(const std::string& name, const EventPairs* pairs) override {
    c_.order.push_back("tracker:track:" + name);
    c_.pairsAbsent.push_back(pairs == nullptr);
  }
  Calls& c_;
  EventTrackerConfig config_;
};

class FakeAttribution : public AttributionClient {
 public:
  explicit FakeAttribution(Calls& c) : c_(c) {}
  void Initialize() override {}
  void SendEvent(const std::string& name, const EventPairs* pairs) override {
    c_.order.push_back("attribution:send:" + name);
    c_.pairsAbsent.push_back(pairs == nullptr);
  }
  Calls& c_;
};

class TrackersTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Time::Reset();
    AnalyticsClients::Install(std::make_unique<FakeApp>(calls), std::make_unique<FakeTracker>(calls),
                              std::make_unique<FakeAttribution>(calls));
  }
  void TearDown() override {
    AnalyticsClients::InstallDefaults();
    TempDataFolder::TearDown();
  }
  Calls calls;
};

TEST_F(TrackersTest, SendEventLogsThePairsAndCallsTheClientsInOrder) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // Callable with no analytics object in any scene.
  Trackers::SendEvent("gameOver");
  Trackers::SendEvent("enemyKill", EventPairs{{"enemy", "Worm"}});

  EXPECT_TRUE(log->Contains(LogLevel::Info, "Send: gameOver(null)"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Send: enemyKill({\"enemy\":\"Worm\"})"));
  EXPECT_EQ(calls.order, (std::vector<std::string>{
                             "tracker:track:gameOver", "attribution:send:gameOver", "app:log:gameOver",
                             "tracker:track:enemyKill", "attribution:send:enemyKill", "app:log:enemyKill"}));
  // Absent pairs stay absent for two clients and become an empty map for the third.
  EXPECT_EQ(calls.pairsAbsent, (std::vector<bool>{true, true, false, false}));
  ASSERT_EQ(calls.appParams.size(), 2u);
  EXPECT_TRUE(calls.appParams[0].empty());
  EXPECT_EQ(std::get<std::string>(calls.appParams[1].at("enemy")), "Worm");
}

TEST_F(TrackersTest, GameStartWaitsForTheAppEventsClientAndGoesOutOncePerLoad) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  calls.readyAfterQueries = 5;
  Scene scene;
  scene.SetBuilder([](Scene& s) { s.CreateObject("Analytics")->AddComponent<Trackers>(); });
  {
    ScopedEnv key("REGOLITH_TRACKER_APP_KEY", "12345678901234567890");
    scene.Load();
  }

  EXPECT_EQ(calls.order, (std::vector<std::string>{"app:init", "tracker:config", "tracker:init"}));
  EXPECT_EQ(calls.appKey, "12345678901234567890");
  EXPECT_TRUE(Trackers::instance);

  for (int frame = 1; frame <= 5; ++frame) {
    scene.Step(1.0f / 60);
    EXPECT_EQ(log->Count("Send: gameStart"), 0) << "sent before the client was ready, frame " << frame;
  }
  for (int frame = 0; frame < 10; ++frame) scene.Step(1.0f / 60);
  EXPECT_EQ(log->Count("Send: gameStart(null)"), 1);

  calls.readyAfterQueries = 0;
  scene.RequestReload();
  for (int frame = 0; frame < 10; ++frame) scene.Step(1.0f / 60);
  EXPECT_EQ(log->Count("Send: gameStart(null)"), 2) << "a reload reports gameStart again, once";
  EXPECT_FALSE(log->Contains("12345678901234567890")) << "the app key must never be logged";
}

TEST_F(TrackersTest, DefaultClientsAppendOneLinePerEventAndClient) {
  AnalyticsClients::InstallDefaults();
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Trackers::SendEvent("baseBuild", EventPairs{{"element", "Floor"}});
  std::string text = ReadFile("analytics.jsonl");
  for (const char* client : {"event-tracker", "attribution", "app-events"})
    EXPECT_NE(text.find(std::string("{\"client\":\"") + client + "\",\"time\":0,\"event\":\"baseBuild\","
                        "\"pairs\":{\"element\":\"Floor\"}}"),
              std::string::npos)
        << client << " in:\n"
        << text;
}

}  // namespace
}  // namespace regolith
