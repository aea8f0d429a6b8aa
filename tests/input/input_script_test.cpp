// Input scripts: what is refused (with file, line and reason), and how the player feeds the
// events into the frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/input/input.h"
#include "core/input/input_script.h"
#include "core/input/input_script_player.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/render/camera.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Shared by the cases where the value is not a string, is empty, or is a path with an empty part.
constexpr const char* kBadButton =
    R"("button" must be a button's name or a path of names like "HomeConstrPanel/Close")";

// Gives the same message for either end of a drag, with the field's name in front: "from" yields
// an error that begins with "from" in quotes.
std::string kBadDragEnd(const char* end) {
  return std::string("\"") + end + R"(" must be a widget's name or a path like "PlayerSlots/3")";
}

TEST(InputScript, MalformedLinesAreRefusedWithLineAndReason) {
  struct Case {
    std::string badLine;
    std::string error;
  };
  // A negative frame and a fractional one share one message, as both fail the same rule. A path
  // may not have an empty part anywhere: "Panel//Close" has one in the middle, "Panel/" at the end
  // and "/1" at the start.
  const Case cases[] = {
      {R"({"frame": 1, "event": "jump"})", R"(unknown event "jump")"},
      {R"({"frame": 1, "event": "key_down")", "not valid JSON"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"frame": 1})", R"(missing "event")"},
      {R"({"event": "tap", "x": 1, "y": 2})", R"(needs "frame" or "time")"},
      {R"({"frame": 1, "time": 2, "event": "tap", "x": 1, "y": 2})", R"(has both "frame" and "time")"},
      {R"({"frame": -1, "event": "tap", "x": 1, "y": 2})", R"("frame" must be a whole number >= 0)"},
      {R"({"frame": 1.5, "event": "tap", "x": 1, "y": 2})", R"("frame" must be a whole number >= 0)"},
      {R"({"time": "soon", "event": "tap", "x": 1, "y": 2})", R"("time" must be a number of seconds >= 0)"},
      {R"({"frame": 1, "event": "key_down"})", R"(missing "key")"},
      {R"({"frame": 1, "event": "key_up", "key": "Foo"})", R"(unknown key "Foo")"},
      {R"({"frame": 1, "event": "pointer_move", "x": 3})", R"(missing "y")"},
      {R"({"frame": 1, "event": "tap", "x": "left", "y": 3})", R"("x" must be a number)"},
      {R"({"frame": 1, "event": "tap_world", "x": 0, "y": 0})", R"(missing "z")"},
      {R"({"frame": 1, "event": "joystick", "x": 0, "y": 1.5})", R"("y" must be between -1 and 1)"},
      {R"({"frame": 1, "event": "press"})", R"(missing "button")"},
      {R"({"frame": 1, "event": "press", "button": 3})", kBadButton},
      {R"({"frame": 1, "event": "press", "button": ""})", kBadButton},
      {R"({"frame": 1, "event": "press", "button": "Panel//Close"})", kBadButton},
      {R"({"frame": 1, "event": "press", "button": "Panel/"})", kBadButton},
      {R"({"frame": 1, "event": "drag", "to": "EquipSlots/1"})", R"(missing "from")"},
      {R"({"frame": 1, "event": "drag", "from": "PlayerSlots/3"})", R"(missing "to")"},
      {R"({"frame": 1, "event": "drag", "from": 3, "to": "EquipSlots/1"})", kBadDragEnd("from")},
      {R"({"frame": 1, "event": "drag", "from": "PlayerSlots/3", "to": "/1"})", kBadDragEnd("to")},
      {R"({"frame": 1, "event": "drag", "from": "PlayerSlots//3", "to": "EquipSlots/1"})", kBadDragEnd("from")},
  };
  for (const Case& c : cases) {
    // Line 3: after a comment and a good line, so the count must skip nothing and add nothing.
    const std::string text = "# warm-up\n{\"frame\": 1, \"event\": \"key_down\", \"key\": \"W\"}\n" + c.badLine + "\n";
    InputScriptResult r = InputScript::Parse(text, "script.jsonl");
    EXPECT_FALSE(r.ok()) << c.badLine;
    // The streamed line tells which case failed, since the loop runs them all through this one
    // check.
    EXPECT_EQ(r.error, "script.jsonl:3: " + c.error) << c.badLine;
  }
}

TEST(InputScript, ReadsEveryEventKindAndSkipsBlankAndCommentLines) {
  // The text mixes what a hand-written file may hold: both comment styles, a blank line, a Windows
  // line ending after the first event, a key name in lower case, an extra "note" field, and a last
  // line without a newline.
  const std::string text =
      "// a demo\n"
      "\n"
      "{\"frame\": 0, \"event\": \"key_down\", \"key\": \"space\"}\r\n"
      "   # indented comment\n"
      "{\"time\": 0.5, \"event\": \"tap_world\", \"x\": 1, \"y\": 2, \"z\": 3, \"note\": \"ignored\"}\n"
      "{\"frame\": 7, \"event\": \"joystick\", \"x\": -1, \"y\": 0}\n"
      "{\"frame\": 8, \"event\": \"press\", \"button\": \"Main Screen/Build\"}";
  InputScriptResult r = InputScript::Parse(text, "demo");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& events = r.script->events();
  // The checks below index events 0 to 3, so a wrong count has to stop the test here.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::KeyDown);
  EXPECT_EQ(events[0].key, KeyCode::Space);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[1].kind, ScriptEvent::Kind::TapWorld);
  // Marks an event placed by "time"; those placed by "frame" are read through their frame number,
  // as for event 2 below.
  EXPECT_TRUE(events[1].atTime);
  EXPECT_EQ(events[1].point, Vec3(1, 2, 3));
  EXPECT_EQ(events[1].line, 5);
  EXPECT_EQ(events[2].frame, 7);
  EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Press);
  EXPECT_EQ(events[3].button, "Main Screen/Build");
}

TEST(InputScript, LoadNamesTheFileItCannotRead) {
  // The check needs this name to be absent from the temp directory, so no test may create it.
  const auto missing = std::filesystem::temp_directory_path() / "regolith-no-such-script.jsonl";
  InputScriptResult r = InputScript::Load(missing);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, missing.string() + ": no such file");

  const auto path = std::filesystem::temp_directory_path() / "regolith-script-test.jsonl";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << "{\"frame\": 2, \"event\": \"tap\", \"x\": 1}\n";
  r = InputScript::Load(path);
  // Load puts the path it was given in front of the line number, where Parse uses the name passed
  // to it.
  EXPECT_EQ(r.error, path.string() + ":1: missing \"y\"");
  std::filesystem::remove(path);
}

// Runs a script through a real scene: Play sets up the systems, Step advances a frame, and the
// tests read the outcome through Input.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  // The frame count is shared by the whole process, and script frames are matched against it, so
  // each test has to start from zero.
  void SetUp() override { Time::Reset(); }

  // Adds both systems and then loads the scene, so call it once per test and before the first
  // Step. The returned player belongs to the scene and lives as long as it does.
  InputScriptPlayer& Play(const std::string& text) {
    InputScriptResult r = InputScript::Parse(text, "test.jsonl");
    // ASSERT cannot be used here: it returns without a value, which a function returning a
    // reference does not allow.
    EXPECT_TRUE(r.ok()) << r.error;
    scene.AddSystem<InputSystem>();
    // The script is moved out of the result, so r.script must not be read afterwards.
    InputScriptPlayer& player = scene.AddSystem<InputScriptPlayer>(std::move(*r.script));
    scene.Load();
    return player;
  }
  void Step() { scene.Step(1.0f / 60); }

  Scene scene;
};

TEST_F(ScriptPlayerTest, EventsArriveOnTheirFrameOrTime) {
  // The lines are not in order of time: the last one is due at frame 3, well before the key_up
  // above it. Two events also share that frame, and both must arrive in it.
  Play(R"({"frame": 3, "event": "key_down", "key": "A"}
{"time": 0.5, "event": "key_up", "key": "A"}
{"frame": 3, "event": "pointer_move", "x": 40, "y": 50})");
  // Collects every frame in which an edge shows, so an edge that lasts two frames or arrives twice
  // fails as well as a late one.
  std::vector<int64_t> downFrames, upFrames;
  for (int i = 0; i < 40; ++i) {
    Step();
    if (Input::GetKeyDown(KeyCode::A)) downFrames.push_back(Time::frameCount());
    if (Input::GetKeyUp(KeyCode::A)) upFrames.push_back(Time::frameCount());
    if (Time::frameCount() == 3) {
      EXPECT_EQ(Input::mousePosition(), Vec3(40, 50, 0));
    }
  }
  EXPECT_EQ(downFrames, std::vector<int64_t>{3});
  EXPECT_EQ(upFrames, std::vector<int64_t>{30});  // 30 frames of 1/60 s make 0.5 s
}

TEST_F(ScriptPlayerTest, TapPressesThenReleasesOnTheNextFrame) {
  InputScriptPlayer& player = Play(R"({"frame": 2, "event": "tap", "x": 300, "y": 200})");
  // Frame 1 is before the event, so nothing is pressed yet.
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(300, 200, 0));
  EXPECT_EQ(Input::touchCount(), 1);
  // The release is still to come, so the player may not report itself done after its last line has
  // merely started.
  EXPECT_FALSE(player.finished());
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, TapWorldGoesThroughTheProjectionAndSkipsPointsBehindTheCamera) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  InputScriptPlayer& player = Play(R"({"frame": 1, "event": "tap_world", "x": 1, "y": 2, "z": -5}
{"frame": 3, "event": "tap_world", "x": 4, "y": 5, "z": 6})");
  // Records each point the player asks about. The lambda holds it by reference, so it has to
  // outlive the steps below.
  std::vector<Vec3> asked;
  player.SetWorldToScreen([&asked](Vec3 world) -> std::optional<Vec2> {
    asked.push_back(world);
    // Stands in for a camera: a negative z counts as behind it, and other points scale by 100, so
    // (4, 5, 6) lands on pixel (400, 500).
    if (world.z < 0) return std::nullopt;
    return Vec2(world.x * 100, world.y * 100);
  });
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "test.jsonl:1: tap_world point (1.00, 2.00, -5.00) is behind the camera; skipped"));
  // Two steps lead from frame 1 to frame 3, where the second tap is due; the skipped first tap
  // must not hold it up.
  Step();
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(400, 500, 0));
  // One request per point, in order: the skipped point is not tried again on later frames.
  EXPECT_EQ(asked, (std::vector<Vec3>{{1, 2, -5}, {4, 5, 6}}));
}

TEST_F(ScriptPlayerTest, TapWorldWithoutAProjectionIsSkippedWithAWarning) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  // No SetWorldToScreen call follows, which is the case under test.
  Play(R"({"frame": 1, "event": "tap_world", "x": 0, "y": 0, "z": 1})");
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "test.jsonl:1: tap_world point (0.00, 0.00, 1.00) has no camera"));
}

// The way the program wires the hook: through the main camera's projection.
TEST_F(ScriptPlayerTest, TapWorldThroughTheMainCameraLandsWhereThePointShows) {
  // The camera below keeps its default placement, and the point lies straight ahead of it on the z
  // axis, so it should show at the middle of the screen: 1280 / 2 = 640 and 720 / 2 = 360.
  Screen::SetSize(1280, 720);
  InputScriptPlayer& player = Play(R"({"frame": 1, "event": "tap_world", "x": 0, "y": 0, "z": 10})");
  SceneObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Camera>();
  // The hook is set after the scene has loaded but before frame 1, when the tap needs it.
  player.SetWorldToScreen(&Camera::MainScreenPointOf);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The projection works in floating point, so the pixel is compared with a small tolerance.
  EXPECT_NEAR(Input::mousePosition().x, 640, 1e-3);
  EXPECT_NEAR(Input::mousePosition().y, 360, 1e-3);
}

TEST_F(ScriptPlayerTest, PlaysWhateverTheOrderOfTheInputSystems) {
  // The player added before the input system still feeds the same frame.
  InputScriptResult r = InputScript::Parse(R"({"frame": 1, "event": "key_down", "key": "Tab"})", "t");
  // If feeding depended on the order of adding, the key would arrive one frame late and the single
  // Step below would show no edge.
  scene.AddSystem<InputScriptPlayer>(std::move(*r.script));
  scene.AddSystem<InputSystem>();
  scene.Load();
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
}

}  // namespace
}  // namespace regolith
