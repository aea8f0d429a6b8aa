// The script's press event: it finds a button by name or path when it is due and taps its
// centre through the interface's event system, so only a button a player could press is pressed,
// and every press that cannot be made as asked is logged with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/log/capture_sink.h"
#include "core/ui/button.h"
#include "core/ui/button_finder.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

// One canvas at the reference resolution, so canvas units are screen pixels.
class PressScriptTest : public testing::UiTest {
 protected:
  // A button with a picture, centred at `centre` under `parent` (the canvas by default).
  ClickCounter* AddButton(const std::string& name, Vec2 centre, SceneObject* parent = nullptr) {
    SceneObject* o = Widget(name, centre, Vec2(100, 100), parent);
    auto* counter = o->AddComponent<ClickCounter>();
    o->AddComponent<Button>()->onClick.Add(counter, &ClickCounter::Count);
    return counter;
  }
  // A plain container widget (no picture, takes no hits).
  SceneObject* Group(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : &canvas->gameObject());
    o->AddComponent<RectTransform>()->FillParent();
    return o;
  }

  void Play(const std::string& text) {
    InputScriptResult r = InputScript::Parse(text, "press.jsonl");
    ASSERT_TRUE(r.ok()) << r.error;
    scene.AddSystem<InputScriptPlayer>(std::move(*r.script)).SetButtonLocator(&ButtonFinder::Locate);
  }
};

TEST_F(PressScriptTest, PressesOnlyWhatAPlayerCouldPressAndSaysWhyNot) {
  SceneObject* panel = Group("Panel");
  SceneObject* deep = Group("Row", Group("Bar", panel));
  ClickCounter* panelClose = AddButton("Close", {100, 100}, panel);
  ClickCounter* otherClose = AddButton("Close", {300, 100}, Group("Other"));
  ClickCounter* tool = AddButton("Tool", {500, 100}, deep);
  ClickCounter* hidden = AddButton("Hidden", {700, 100});
  hidden->gameObject().SetActive(false);
  ClickCounter* covered = AddButton("Covered", {900, 100});
  Widget("Cover", {900, 100}, Vec2(150, 150));  // drawn later, so on top
  ClickCounter* locked = AddButton("Locked", {1100, 100});
  locked->GetComponent<Button>()->interactable = false;
  ClickCounter* outside = AddButton("Outside", {2100, 100});

  struct Case {
    const char* button;
    ClickCounter* pressed;  // the button that must hear one click, or none
    const char* warning;    // what the log says about the line, or nothing
  };
  const std::vector<Case> cases = {
      {"Panel/Close", panelClose, nullptr},
      {"Canvas/Panel/Close", panelClose, nullptr},
      {"Close", nullptr,
       R"(2 active buttons match ("Canvas/Panel/Close", "Canvas/Other/Close"); name more of the path; skipped)"},
      {"Panel/Tool", tool, nullptr},  // parts name ancestors, not only direct parents
      {"Bar/Panel/Tool", nullptr, "no active button matches; skipped"},  // outermost first
      {"Hidden", nullptr, R"(no active button matches ("Canvas/Hidden" is hidden); skipped)"},
      {"Nowhere", nullptr, "no active button matches; skipped"},
      {"Covered", nullptr, R"(it is covered at its centre (900.00, 100.00) by "Canvas/Cover")"},
      {"Locked", nullptr, "it is not interactable"},
      {"Outside", nullptr, "its centre (2100.00, 100.00) is off the screen; skipped"},
  };
  std::string script;
  for (size_t i = 0; i < cases.size(); ++i)
    script +=
        R"({"frame": )" + std::to_string(2 + 3 * i) + R"(, "event": "press", "button": ")" + cases[i].button + "\"}\n";
  Play(script);

  ScopedLogCapture log(StderrDuringCapture::Silence);
  const std::vector<ClickCounter*> all = {panelClose, otherClose, tool, hidden, covered, locked, outside};
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<int> before;
    for (ClickCounter* c : all) before.push_back(c->clicks);
    for (int f = 0; f < 3; ++f) Step();
    const Case& c = cases[i];
    for (size_t b = 0; b < all.size(); ++b)
      EXPECT_EQ(all[b]->clicks - before[b], all[b] == c.pressed ? 1 : 0)
          << c.button << ": button " << all[b]->gameObject().name << " #" << b;
    const std::string line = "press.jsonl:" + std::to_string(i + 1) + ": press \"" + c.button + "\"";
    if (c.warning)
      EXPECT_TRUE(log->Contains(LogLevel::Warning, line + ": " + c.warning)) << line << ": " << c.warning;
    else
      EXPECT_FALSE(log->Contains(LogLevel::Warning, line)) << line;
  }
}

TEST_F(PressScriptTest, WithoutAnInterfaceHookThePressIsSkippedWithAWarning) {
  ClickCounter* button = AddButton("Build", {100, 100});
  InputScriptResult r = InputScript::Parse(R"({"frame": 1, "event": "press", "button": "Build"})", "press.jsonl");
  ASSERT_TRUE(r.ok()) << r.error;
  scene.AddSystem<InputScriptPlayer>(std::move(*r.script));
  ScopedLogCapture log(StderrDuringCapture::Silence);
  for (int f = 0; f < 3; ++f) Step();
  EXPECT_EQ(button->clicks, 0);
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            R"(press.jsonl:1: press "Build": there is no interface to find the button in; skipped)"));
}

}  // namespace
}  // namespace regolith
