// Event reporting: the log line, the order of the three clients, and when "gameStart" goes out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/recording_clients.h"
#include "analytics/trackers.h"
#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "support/scoped_env.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

// Each test gets its own recording clients and a clock set back by Time::Reset, on top of the base
// fixture's data folder.
class TrackersTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Time::Reset();
    recording = std::make_unique<ScopedRecordingAnalytics>();
  }
  void TearDown() override {
    // Released before the base fixture tears down, the reverse of the order in SetUp.
    recording.reset();
    TempDataFolder::TearDown();
  }
  AnalyticsRecord& analytics() { return recording->record(); }
  std::unique_ptr<ScopedRecordingAnalytics> recording;
};

TEST_F(TrackersTest, SendEventLogsThePairsAndCallsTheClientsInOrder) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // Callable with no analytics object in any scene.
  Trackers::SendEvent("gameOver");
  Trackers::SendEvent("enemyKill", EventPairs{{"enemy", "Worm"}});

  // The log line writes absent pairs as null and present ones as a JSON object.
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Send: gameOver(null)"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Send: enemyKill({\"enemy\":\"Worm\"})"));
  EXPECT_EQ(analytics().Described(),
            (std::vector<std::string>{"event-tracker event gameOver", "attribution event gameOver",
                                      "app-events event gameOver", "event-tracker event enemyKill",
                                      "attribution event enemyKill", "app-events event enemyKill"}));
  // Each event makes three calls, so indexes 0 to 2 belong to gameOver and 3 to 5 to enemyKill,
  // both in the order event-tracker, attribution, app-events.
  const auto& calls = analytics().calls;
  // Absent pairs stay absent for two clients and become an empty map for the third.
  EXPECT_TRUE(calls[0].pairsAbsent);
  EXPECT_TRUE(calls[1].pairsAbsent);
  EXPECT_TRUE(calls[2].params.empty());
  EXPECT_FALSE(calls[2].valueToSum.has_value());
  EXPECT_FALSE(calls[3].pairsAbsent);
  EXPECT_EQ(calls[4].pairs, (EventPairs{{"enemy", "Worm"}}));
  EXPECT_EQ(std::get<std::string>(calls[5].params.at("enemy")), "Worm");
  EXPECT_FALSE(calls[5].valueToSum.has_value());
}

TEST_F(TrackersTest, GameStartWaitsForTheAppEventsClientAndGoesOutOncePerLoad) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // The app-events client reports that it is not ready for five queries. The first loop below
  // expects five silent frames, which fits one query per frame.
  analytics().appEventsNotReadyQueries = 5;
  Scene scene;
  // Trackers is created by the scene's builder, not by hand, so the reload further down brings up
  // a new one.
  scene.SetBuilder([](Scene& s) { s.CreateObject("Analytics")->AddComponent<Trackers>(); });
  {
    // The variable is set only around Load, so the key recorded below must have been read while
    // the scene loaded.
    ScopedEnv key("REGOLITH_TRACKER_APP_KEY", "12345678901234567890");
    scene.Load();
  }

  // Only two clients have setup calls here; the attribution client adds none to the record.
  EXPECT_EQ(analytics().Described(),
            (std::vector<std::string>{"app-events initialize", "event-tracker config", "event-tracker initialize"}));
  EXPECT_EQ(analytics().trackerAppKey, "12345678901234567890");
  EXPECT_TRUE(Trackers::instance);

  for (int frame = 1; frame <= 5; ++frame) {
    scene.Step(1.0f / 60);
    EXPECT_EQ(log->Count("Send: gameStart"), 0) << "sent before the client was ready, frame " << frame;
  }
  // Ten frames, though one would be enough to send, so that an event repeated on later frames
  // would show in the count.
  for (int frame = 0; frame < 10; ++frame) scene.Step(1.0f / 60);
  EXPECT_EQ(log->Count("Send: gameStart(null)"), 1);

  // The client is ready from the start this time, so the new load does not have to wait. The count
  // of 2 includes the event of the first load.
  analytics().appEventsNotReadyQueries = 0;
  scene.RequestReload();
  for (int frame = 0; frame < 10; ++frame) scene.Step(1.0f / 60);
  EXPECT_EQ(log->Count("Send: gameStart(null)"), 2) << "a reload reports gameStart again, once";
  EXPECT_FALSE(log->Contains("12345678901234567890")) << "the app key must never be logged";
}

TEST_F(TrackersTest, DefaultClientsAppendOneLinePerEventAndClientInTheOrderTheyAreCalled) {
  // Takes the place of the recording clients from SetUp, so the events reach the file.
  AnalyticsClients::InstallDefaults();
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // A line from before must still be there at the end, which shows that the clients append and do
  // not start the file over.
  WriteFile("analytics.jsonl", "{\"earlier\":\"run\"}\n");
  Trackers::SendEvent("baseBuild", EventPairs{{"element", "Floor"}});
  Trackers::SendEvent("gameOver");
  // The time is 0 because SetUp reset the clock and no frame runs in this test. For gameOver,
  // which has no pairs, the first two clients write null while app-events writes an empty object,
  // matching the empty map it is given.
  EXPECT_EQ(ReadFile("analytics.jsonl"),
            "{\"earlier\":\"run\"}\n"
            "{\"client\":\"event-tracker\",\"time\":0,\"event\":\"baseBuild\",\"pairs\":{\"element\":\"Floor\"}}\n"
            "{\"client\":\"attribution\",\"time\":0,\"event\":\"baseBuild\",\"pairs\":{\"element\":\"Floor\"}}\n"
            "{\"client\":\"app-events\",\"time\":0,\"event\":\"baseBuild\",\"pairs\":{\"element\":\"Floor\"}}\n"
            "{\"client\":\"event-tracker\",\"time\":0,\"event\":\"gameOver\",\"pairs\":null}\n"
            "{\"client\":\"attribution\",\"time\":0,\"event\":\"gameOver\",\"pairs\":null}\n"
            "{\"client\":\"app-events\",\"time\":0,\"event\":\"gameOver\",\"pairs\":{}}\n");
}

}  // namespace
}  // namespace regolith
