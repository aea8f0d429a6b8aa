#pragma once
// InputScript: a recorded or hand-written sequence of input events, read from a JSON-lines
// file, for replays, scripted demos and end-to-end tests. It owns the parsed events; the
// InputScriptPlayer plays them.
//
// One JSON object per line; blank lines and lines starting with '#' or '//' are skipped.
// Each names when it happens, "frame" (whole number >= 0; frame 1 is the first frame stepped,
// frame 0 fires then too) or "time" (seconds of the run's clock, which a pause does not stop), and an "event":
//   {"frame": 3, "event": "key_down", "key": "W"}          also "key_up"
//   {"frame": 5, "event": "pointer_down", "x": 640, "y": 360}   also "pointer_up", "pointer_move"
//   {"time": 1.5, "event": "tap", "x": 100, "y": 80}        down on that frame, up on the next
//   {"frame": 9, "event": "tap_world", "x": 0, "y": 0, "z": 4}  a tap where a world point shows
//   {"frame": 2, "event": "joystick", "x": 0, "y": 1}       x, y in -1..1; 0, 0 releases
//   {"frame": 4, "event": "press", "button": "BuildButton"}  a tap on an interface button
//   {"frame": 40, "event": "drag", "from": "PlayerSlots/3", "to": "EquipSlots/1"}
//                                                            a drag from one widget to another
// Screen points are pixels, origin bottom-left, y up. Other members are ignored.
//
// A press names the button by the name of its object, or by a path of names separated by '/'
// ("HomeConstrPanel/Close"): the last part is the button, the parts before it name objects it
// sits under, outermost first, not necessarily its direct parents; a part of digits names a
// widget by its place among the shown children of what the part before it names
// ("PlayerSlots/3", the fourth slot). The player finds it when the press is due and taps its
// on-screen centre (input_script_player.h). A drag names its two widgets the same way: it
// presses on the first's centre on its frame, moves to the second's over the next frames and
// lets go there (kDragFrames after its frame).
//
// A malformed script is refused as a whole, with the file, the 1-based line and the reason:
// `demo.jsonl:3: unknown event "jump"` (values from the script are quoted as short printable
// excerpts). Malformed too: a line nested more than kMaxJsonNesting levels deep, a NUL byte
// anywhere (in the file or escaped in a button's name), a number too large to be finite, a
// screen point off every screen (0 to kMaxScreenPixels), a world point beyond
// kMaxWorldCoordinate, a frame or time later than a day into the run, and one the run never
// reaches (ScriptLimits: after its last frame or end time, from --frames or --seconds).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/key_code.h"
#include "core/math/vec3.h"

namespace regolith {

struct ScriptEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Tap, TapWorld, Joystick, Press, Drag };

  Kind kind = Kind::KeyDown;
  int line = 0;         // 1-based line in the script
  bool atTime = false;  // true: `time` says when; false: `frame`
  int64_t frame = 0;
  double time = 0;
  KeyCode key = KeyCode::A;
  Vec3 point;          // screen x, y (pointers, taps), world x, y, z (tap_world), or joystick x, y
  std::string button;  // press: the button's name or path
  std::string from;    // drag: the widget pressed and the one released over, names or paths
  std::string to;
};

// A scripted drag lets go this many frames after it presses.
inline constexpr int kDragFrames = 5;

// The largest screen (either side, in pixels) a run has, and how far out a world point may be.
inline constexpr int kMaxScreenPixels = 16384;
inline constexpr double kMaxWorldCoordinate = 100000;
// No script event may come later than a day into the run (frames at 60 a second).
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;
inline constexpr int64_t kMaxScriptFrame = static_cast<int64_t>(kMaxScriptSeconds) * 60;
// A frame whose clock is this close to an event's time counts as reaching it (rounding).
inline constexpr double kScriptTimeSlack = 1e-6;

// How far a run goes, when it is bounded: events after its last frame or its end are refused.
struct ScriptLimits {
  std::optional<int64_t> lastFrame;  // the number of the last frame the run steps
  std::optional<double> endTime;     // the run's time (seconds) at which the run ends
  std::string bound;                 // what sets them, for the error text ("--frames 600")
};

struct InputScriptResult;

class InputScript {
 public:
  static InputScriptResult Load(const std::filesystem::path& path, const ScriptLimits& limits = {});
  // `sourceName` stands for the file in error texts.
  static InputScriptResult Parse(std::string_view text, std::string_view sourceName, const ScriptLimits& limits = {});

  const std::string& name() const { return name_; }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::string name_;
  std::vector<ScriptEvent> events_;
};

struct InputScriptResult {
  std::optional<InputScript> script;  // set when the whole script is good
  std::string error;                  // otherwise what is wrong, with file and line

  bool ok() const { return script.has_value(); }
};

}  // namespace regolith
