#pragma once
// InputScriptPlayer: plays an InputScript into the scene's InputSystem, each event at the
// start of its frame (or of the first frame whose run time has reached its time), in the
// order of the script's lines. It owns the script and the taps still to be released.
//
// Script pointers act as the first finger of a touch screen. A tap presses where it is given
// and releases there on the next frame. A tap_world point is projected to the screen when it
// is due, through the hook the program wires to its main camera (input stays independent of
// rendering); a point the hook cannot show (behind the camera), or a missing hook, is logged
// as a warning naming the line, and that tap is skipped.
//
// A press asks the hook the program wires to the interface (ButtonFinder::Locate) where the
// named button is, and taps there like any tap: the interface's own event system decides what
// the tap reaches, so a covered or non-interactable button is not pressed. What the hook says
// about the press (no active button by that name, several of them, covered, not interactable)
// is logged as a warning naming the line; the run goes on.
//
// A drag asks the widget hook (ButtonFinder::LocateWidget) for both of its widgets when it is
// due, presses on the first's centre, moves over the next frames towards the second's along a
// low arc (so even a drag back onto the widget it started from moves past the interface's drag
// threshold) and lets go over the second kDragFrames after its frame. A widget the hook cannot
// find is logged as a warning naming the line, and the drag is skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/input_event.h"
#include "core/input/input_script.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/scene/scene.h"

namespace regolith {

class InputSystem;

// Where a press should tap, as the interface answers it for a button's name or path.
struct ButtonLocation {
  std::optional<Vec2> screenPoint;  // the button's on-screen centre; absent: nothing to tap
  std::string note;                 // why there is nothing to tap, or what the tap will miss
};

class InputScriptPlayer : public System {
 public:
  // Screen point (pixels) of a world point, or nothing when it is behind the camera.
  using WorldToScreen = std::function<std::optional<Vec2>(Vec3)>;

  // Where the button a press names is, asked when the press is due.
  using ButtonLocator = std::function<ButtonLocation(std::string_view path)>;
  // Where the widget a drag names is, asked when the drag is due.
  using WidgetLocator = std::function<ButtonLocation(std::string_view path)>;

  explicit InputScriptPlayer(InputScript script);

  void SetWorldToScreen(WorldToScreen fn) { worldToScreen_ = std::move(fn); }
  void SetButtonLocator(ButtonLocator fn) { buttonLocator_ = std::move(fn); }
  void SetWidgetLocator(WidgetLocator fn) { widgetLocator_ = std::move(fn); }
  const InputScript& script() const { return script_; }
  // Every event has been fed and every tap and drag released.
  bool finished() const;

  // Pushes the events due in this frame into `input`, once per frame (its own step does, just
  // before the input system applies them).
  void Feed(InputSystem& input);

  static constexpr FramePhase kPhase = FramePhase::InputScript;
  void Step(Scene& scene) override;

 private:
  // A pointer event a tap or a drag still has to send, and the frame it is due.
  struct Pending {
    int64_t frame;
    InputEvent event;
  };

  void Fire(const ScriptEvent& e, InputSystem& input, int64_t frame);
  void Tap(Vec2 screen, InputSystem& input, int64_t frame);
  void Press(const ScriptEvent& e, InputSystem& input, int64_t frame);
  void Drag(const ScriptEvent& e, InputSystem& input, int64_t frame);

  InputScript script_;
  std::vector<size_t> byFrame_;  // indexes of frame events, by frame then line
  std::vector<size_t> byTime_;   // indexes of time events, by time then line
  size_t nextFrame_ = 0;
  size_t nextTime_ = 0;
  std::vector<Pending> pending_;  // in the order they are to be sent
  int64_t fedFrame_ = -1;
  bool warnedNoInput_ = false;
  WorldToScreen worldToScreen_;
  ButtonLocator buttonLocator_;
  WidgetLocator widgetLocator_;
};

}  // namespace regolith
