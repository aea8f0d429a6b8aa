/*
 * Feeds a script's events into the input queue as their frames and times arrive. The constructor
 * sorts event indexes into two lists, by frame and by time, each with a cursor that only moves
 * forward. Step finds the scene's InputSystem and hands it to Feed, which first sends pointer
 * events left from earlier frames, then passes what is newly due to Fire. Simple events are pushed
 * at once; taps, presses and drags push their pointer-down and leave the rest in pending_ for
 * later frames.
 */
#include "core/input/input_script_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/input/input_system.h"
#include "core/log/log.h"
#include "core/log/printable_excerpt.h"
#include "core/scene/time.h"

namespace regolith {

namespace {
// Equals the primary pointer id an InputState starts with, so a scripted move is followed even
// before the first press.
constexpr int kScriptPointer = 0;
// A drag's arc rises this far (pixels) half-way, past any drag threshold a quarter of the way.
constexpr float kDragLift = 24;
constexpr float kPi = 3.14159265f;
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
  // Read from script_, since the parameter has been moved from. Indexes go in ascending, so the
  // stable sorts keep script order among events of one frame or time.
  const auto& events = script_.events();
  for (size_t i = 0; i < events.size(); ++i) (events[i].atTime ? byTime_ : byFrame_).push_back(i);
  std::stable_sort(byFrame_.begin(), byFrame_.end(),
                   [&](size_t a, size_t b) { return events[a].frame < events[b].frame; });
  std::stable_sort(byTime_.begin(), byTime_.end(), [&](size_t a, size_t b) { return events[a].time < events[b].time; });
}

bool InputScriptPlayer::finished() const {
  // A script ending in a tap is unfinished until a later Feed has sent the release.
  return nextFrame_ == byFrame_.size() && nextTime_ == byTime_.size() && pending_.empty();
}

void InputScriptPlayer::Step(Scene& scene) {
  if (auto* input = scene.GetSystem<InputSystem>()) {
    Feed(*input);
  } else if (!warnedNoInput_) {
    // The cursors stay put here, so if an input system appears later, its first Feed sends all
    // overdue events together.
    warnedNoInput_ = true;
    Log::Warning(script_.name() + ": the scene has no input system; the script is not played");
  }
}

void InputScriptPlayer::Feed(InputSystem& input) {
  const int64_t frame = Time::frameCount();
  // fedFrame_ starts at -1, so frame 0 is not mistaken for one already fed.
  if (frame == fedFrame_) return;
  fedFrame_ = frame;

  // Taps pressed and drags moved on earlier frames go on first, so a press on this frame starts
  // afresh.
  std::vector<Pending> later;
  // Comparing with <= still sends a release whose exact frame was never fed, so the pointer does
  // not stay down.
  for (const Pending& p : pending_) {
    if (p.frame <= frame)
      input.Push(p.event);
    else
      later.push_back(p);
  }
  pending_ = std::move(later);

  const auto& events = script_.events();
  const double now = Time::realtimeAsDouble();  // the run's clock: a paused game still replays
  std::vector<size_t> due;
  while (nextFrame_ < byFrame_.size() && events[byFrame_[nextFrame_]].frame <= frame)
    due.push_back(byFrame_[nextFrame_++]);
  // With the slack, an event at 1.5 fires when the clock reads 1.4999995, as 1.5000005 is past it,
  // rather than a frame late.
  while (nextTime_ < byTime_.size() && events[byTime_[nextTime_]].time <= now + kScriptTimeSlack)
    due.push_back(byTime_[nextTime_++]);
  // The frame list may give 0 and 2 and the time list 1; sorting sends 0, 1, 2. Events overdue
  // from different frames also go in line order.
  std::sort(due.begin(), due.end());  // indexes follow the script's lines
  for (size_t i : due) Fire(events[i], input, frame);
}

void InputScriptPlayer::Fire(const ScriptEvent& e, InputSystem& input, int64_t frame) {
  const Vec2 screen(e.point.x, e.point.y);
  switch (e.kind) {
    case ScriptEvent::Kind::KeyDown: input.Push(InputEvent::KeyDown(e.key)); return;
    case ScriptEvent::Kind::KeyUp: input.Push(InputEvent::KeyUp(e.key)); return;
    case ScriptEvent::Kind::PointerDown: input.Push(InputEvent::PointerDown(screen, kScriptPointer, true)); return;
    case ScriptEvent::Kind::PointerUp: input.Push(InputEvent::PointerUp(screen, kScriptPointer, true)); return;
    case ScriptEvent::Kind::PointerMove: input.Push(InputEvent::PointerMove(screen, kScriptPointer, true)); return;
    case ScriptEvent::Kind::Tap: Tap(screen, input, frame); return;
    case ScriptEvent::Kind::Joystick: input.Push(InputEvent::Joystick(screen)); return;
    case ScriptEvent::Kind::Press: Press(e, input, frame); return;
    case ScriptEvent::Kind::Drag: Drag(e, input, frame); return;
    case ScriptEvent::Kind::TapWorld: {
      const std::string where =
          script_.name() + ":" + std::to_string(e.line) + ": tap_world point " + ToString(e.point);
      // Calling an empty std::function throws, so an unset hook is caught first.
      if (!worldToScreen_) {
        Log::Warning(where + " has no camera to project it; skipped");
        return;
      }
      std::optional<Vec2> projected = worldToScreen_(e.point);
      if (!projected) {
        Log::Warning(where + " is behind the camera; skipped");
        return;
      }
      Tap(*projected, input, frame);
      return;
    }
  }
}

void InputScriptPlayer::Press(const ScriptEvent& e, InputSystem& input, int64_t frame) {
  const std::string where =
      script_.name() + ":" + std::to_string(e.line) + ": press \"" + PrintableExcerpt(e.button) + "\"";
  if (!buttonLocator_) {
    Log::Warning(where + ": there is no interface to find the button in; skipped");
    return;
  }
  const ButtonLocation found = buttonLocator_(e.button);
  if (!found.screenPoint) {
    Log::Warning(where + ": " + (found.note.empty() ? "no button to press" : found.note) + "; skipped");
    return;
  }
  // A note beside a point only warns, and the tap still goes out; without a point the note was the
  // reason to skip.
  if (!found.note.empty()) Log::Warning(where + ": " + found.note);
  Tap(*found.screenPoint, input, frame);
}

void InputScriptPlayer::Drag(const ScriptEvent& e, InputSystem& input, int64_t frame) {
  const std::string where = script_.name() + ":" + std::to_string(e.line) + ": drag \"" + PrintableExcerpt(e.from) +
                            "\" to \"" + PrintableExcerpt(e.to) + "\"";
  if (!widgetLocator_) {
    Log::Warning(where + ": there is no interface to find the widgets in; skipped");
    return;
  }
  // Both ends are located before anything is pushed, so a missing target cannot leave the pointer
  // pressed with no release queued.
  const ButtonLocation from = widgetLocator_(e.from);
  const ButtonLocation to = widgetLocator_(e.to);
  for (const auto& [end, found] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
    if (!found->screenPoint) {
      Log::Warning(where + ": " + end + ": " + (found->note.empty() ? "no widget there" : found->note) + "; skipped");
      return;
    }
  }
  for (const auto& [end, found] : {std::pair{"from", &from}, std::pair{"to", &to}})
    if (!found->note.empty()) Log::Warning(where + ": " + end + ": " + found->note);

  const Vec2 a = *from.screenPoint;
  const Vec2 b = *to.screenPoint;
  input.Push(InputEvent::PointerDown(a, kScriptPointer, true));
  // With kDragFrames at 5, steps 1 to 4 give t = 0.25, 0.5, 0.75 and 1, lifted by about 17, 24, 17
  // and 0 pixels. The last move thus reaches b one frame before the release.
  for (int step = 1; step < kDragFrames; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(kDragFrames - 1);
    const Vec2 at = a + (b - a) * t + Vec2(0, kDragLift * std::sin(kPi * t));
    pending_.push_back({frame + step, InputEvent::PointerMove(at, kScriptPointer, true)});
  }
  pending_.push_back({frame + kDragFrames, InputEvent::PointerUp(b, kScriptPointer, true)});
}

// The release waits a frame because a down and an up applied in the same step would leave button 0
// never reading as held.
void InputScriptPlayer::Tap(Vec2 screen, InputSystem& input, int64_t frame) {
  input.Push(InputEvent::PointerDown(screen, kScriptPointer, true));
  pending_.push_back({frame + 1, InputEvent::PointerUp(screen, kScriptPointer, true)});
}

}  // namespace regolith
