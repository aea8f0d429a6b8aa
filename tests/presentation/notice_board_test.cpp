// The notice line: queued messages one after another with their fades, nothing drawn when idle,
// and the storage problems brought on screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "core/log/capture_sink.h"
#include "core/storage/storage_problems.h"
#include "core/ui/text.h"
#include "presentation/notice_board.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

class NoticeBoardTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    StorageProblems::Clear();
  }
  void TearDown() override {
    StorageProblems::Clear();
    UiTest::TearDown();
  }

  // The notice line as the game builds it: a backdrop with the text on a child.
  NoticeBoard& AddBoard() {
    SceneObject* line = Widget("NoticeLine", Vec2(960, 1000), Vec2(1300, 72));
    line->GetComponent<Image>()->color.a = 0.8f;
    SceneObject* textObject = scene.CreateObject("Text", line);
    textObject->AddComponent<RectTransform>()->FillParent();
    textObject->AddComponent<Text>();
    auto* board = textObject->AddComponent<NoticeBoard>();
    board->backdrop = line->GetComponent<Image>();
    return *board;
  }

  // The notice's text and its alpha as drawn, or nothing when no text is drawn.
  std::optional<std::pair<std::string, float>> Drawn() {
    for (const DrawItem& item : events->CollectDrawList())
      if (item.kind == DrawItem::Kind::Text) return std::pair{std::string(item.text), item.color.a};
    return std::nullopt;
  }

  void StepSeconds(float seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) Step();
  }
};

TEST_F(NoticeBoardTest, ShowsQueuedMessagesInTurnWithFadesThenDrawsNothing) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  NoticeBoard& board = AddBoard();
  Step();
  EXPECT_TRUE(events->CollectDrawList().empty()) << "idle: neither text nor backdrop";
  EXPECT_EQ(NoticeBoard::instance.get(), &board);

  board.Show("You need a pick to mine");
  board.Show("Storage is full");
  board.Show("You need a pick to mine");  // already showing: not queued again
  board.Show("Storage is full");          // already waiting
  EXPECT_EQ(board.waiting(), 1u);

  StepSeconds(0.1f);
  ASSERT_TRUE(Drawn());
  EXPECT_EQ(Drawn()->first, "You need a pick to mine");
  EXPECT_GT(Drawn()->second, 0.0f);
  EXPECT_LT(Drawn()->second, 1.0f) << "fading in";
  StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(Drawn()->second, 1.0f);

  StepSeconds(2.1f);
  ASSERT_TRUE(Drawn());
  EXPECT_EQ(Drawn()->first, "Storage is full");
  StepSeconds(4.0f);
  EXPECT_TRUE(events->CollectDrawList().empty());
  EXPECT_EQ(board.showing(), "");
  EXPECT_EQ(capture->Count(LogLevel::Info, "Notice: "), 2);
}

TEST_F(NoticeBoardTest, BringsStorageProblemsOnScreenOnceEach) {
  StorageProblems::Report("Could not read data5.json");  // before the board starts
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  NoticeBoard& board = AddBoard();
  Step();
  EXPECT_EQ(board.showing(), "Could not read data5.json");

  // From another thread, as the background writer reports; the same problem twice is told once.
  std::thread writer([] {
    StorageProblems::Report("Could not save prefs.json");
    StorageProblems::Report("Could not save prefs.json");
  });
  writer.join();
  Step();
  EXPECT_EQ(board.waiting(), 1u);
  StepSeconds(4.0f);
  EXPECT_EQ(board.showing(), "Could not save prefs.json");
  EXPECT_EQ(board.waiting(), 0u);
  EXPECT_TRUE(StorageProblems::TakeNew().empty()) << "the board took them";
}

}  // namespace
}  // namespace regolith
