// The script's drag event: it finds both widgets by name, path or place when it is due, presses on
// the first, moves past the drag threshold and lets go over the second through the interface's
// event system, so the widgets hear a real drag; a widget it cannot find skips the drag with a
// warning naming the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/log/capture_sink.h"
#include "core/ui/button_finder.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

class DragScriptTest : public testing::UiTest {
 protected:
  // A row of three recording widgets 200 pixels apart under "Row"; the middle one hidden when
  // asked, so places count shown widgets only.
  SceneObject* BuildRow(bool hideMiddle = false) {
    SceneObject* row = scene.CreateObject("Row", &canvas->gameObject());
    row->AddComponent<RectTransform>()->FillParent();
    for (int i = 0; i < 4; ++i) {
      SceneObject* w =
          Widget("W" + std::to_string(i), Vec2(200.0f + 200.0f * static_cast<float>(i), 300), {100, 100}, row);
      w->AddComponent<testing::Recorder>(&heard);
    }
    if (hideMiddle) row->GetChild(1)->SetActive(false);
    return row;
  }
  void Play(const std::string& text, int frames) {
    InputScriptResult r = InputScript::Parse(text, "drag.jsonl");
    ASSERT_TRUE(r.ok()) << r.error;
    auto& player = scene.AddSystem<InputScriptPlayer>(std::move(*r.script));
    player.SetWidgetLocator(&ButtonFinder::LocateWidget);
    for (int f = 0; f < frames; ++f) Step();
    EXPECT_TRUE(player.finished());
  }
  // What the widgets heard, drags and moves left out.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const std::string& h : heard)
      if (!h.ends_with(".Drag")) out.push_back(h);
    return out;
  }
  std::vector<std::string> heard;
};

TEST_F(DragScriptTest, DragsFromOneWidgetToAnotherByNameOrPlace) {
  struct Case {
    const char* from;
    const char* to;
    bool hideMiddle;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"W0", "W2", false, {"W0.Down", "W0.BeginDrag", "W0.Up", "W2.Drop", "W0.EndDrag"}},
      {"Row/0", "Row/3", false, {"W0.Down", "W0.BeginDrag", "W0.Up", "W3.Drop", "W0.EndDrag"}},
      // Places count the shown widgets: with W1 hidden, place 1 is W2.
      {"Row/1", "Canvas/Row/0", true, {"W2.Down", "W2.BeginDrag", "W2.Up", "W0.Drop", "W2.EndDrag"}},
      // Back onto itself: the arc still moves past the threshold, so the drag begins (a widget
      // that takes taps too hears the release over itself as its click).
      {"W1", "W1", false, {"W1.Down", "W1.BeginDrag", "W1.Up", "W1.Click", "W1.EndDrag"}},
  };
  for (const Case& c : cases) {
    SceneObject* row = BuildRow(c.hideMiddle);
    const std::string frame = std::to_string(Time::frameCount() + 2);
    Play(R"({"frame": )" + frame + R"(, "event": "drag", "from": ")" + c.from + R"(", "to": ")" + c.to + "\"}",
         2 + kDragFrames + 2);
    EXPECT_EQ(Heard(), c.heard) << c.from << " -> " << c.to;
    scene.DestroyImmediate(row);
    heard.clear();
  }
}

TEST_F(DragScriptTest, AnEndThatTakesNoHitsOfItsOwnIsFoundOnWhatItSitsOn) {
  SceneObject* row = BuildRow();
  SceneObject* label = scene.CreateObject("Label", row->GetChild(2));
  label->AddComponent<RectTransform>()->FillParent();  // like a caption: no picture, no hits
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Play(R"({"frame": 1, "event": "drag", "from": "W0", "to": "W2/Label"})", 2 + kDragFrames + 2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"W0.Down", "W0.BeginDrag", "W0.Up", "W2.Drop", "W0.EndDrag"}));
  EXPECT_FALSE(log->Contains(LogLevel::Warning, "drag.jsonl:1")) << "its own widget is no cover";
}

TEST_F(DragScriptTest, AWidgetItCannotFindSkipsTheDragWithAWarning) {
  BuildRow();
  ScopedLogCapture log(StderrDuringCapture::Silence);
  Play(R"({"frame": 1, "event": "drag", "from": "W0", "to": "Nowhere"}
{"frame": 2, "event": "drag", "from": "Row/7", "to": "W1"}
)",
       12);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            R"(drag.jsonl:1: drag "W0" to "Nowhere": to: no shown widget matches; skipped)"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            R"(drag.jsonl:2: drag "Row/7" to "W1": from: no shown widget matches; skipped)"));
}

}  // namespace
}  // namespace regolith
