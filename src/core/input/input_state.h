#pragma once
// InputState: what the input devices look like this frame, and what changed since the last
// one: keys held / gone down / gone up, the mouse buttons, the primary pointer (left mouse
// button or first finger) with its position and movement, the wheel, the touches and the
// joystick override. It owns nothing but these values; the InputSystem fills it.
//
// The primary pointer: a press while no primary pointer is held claims it; a second finger
// that goes down meanwhile never takes it over (it only counts as a touch), not even when the
// first finger lifts. Only the primary pointer's moves change the pointer position.
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "core/input/input_event.h"
#include "core/input/key_code.h"
#include "core/math/vec2.h"

namespace regolith {

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  // Forgets this frame's edges, movement and wheel; what is held stays held.
  void BeginFrame();
  void Apply(const InputEvent& e);
  // Back to nothing held (a new run).
  void Reset() { *this = InputState{}; }

  // The game's view of this state while a menu holds the game's input (InputSystem): the
  // pointer stays where it is; nothing is held, nothing went down or up, nothing moved.
  InputState Quiet() const;
  // The game's view on the first frame after a hold: this state, and every key and button that
  // `before` (the game's view when the hold began) held and this one does not shows as gone up,
  // so a key let go during the hold ends what its press started.
  void AddReleasesSince(const InputState& before);

  bool key(KeyCode k) const { return held_[Index(k)]; }
  bool keyDown(KeyCode k) const { return down_[Index(k)]; }
  bool keyUp(KeyCode k) const { return up_[Index(k)]; }
  bool anyKeyDown() const;  // a key or a mouse button went down this frame

  // Button 0 is the primary pointer; 1 and 2 are the right and middle mouse buttons.
  bool button(int b) const { return Valid(b) && buttonHeld_[static_cast<size_t>(b)]; }
  bool buttonDown(int b) const { return Valid(b) && buttonDown_[static_cast<size_t>(b)]; }
  bool buttonUp(int b) const { return Valid(b) && buttonUp_[static_cast<size_t>(b)]; }

  Vec2 pointerPosition() const { return position_; }
  Vec2 pointerDelta() const { return delta_; }  // pixels moved this frame
  float wheel() const { return wheel_; }        // notches this frame
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // Set by a "joystick" event (a script, a keyboard mapping); empty when released.
  const std::optional<Vec2>& joystickOverride() const { return joystick_; }

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
  void ApplyPointer(const InputEvent& e);

  std::bitset<kKeyCount> held_, down_, up_;
  std::array<bool, kMouseButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
  Vec2 position_;
  Vec2 delta_;
  float wheel_ = 0;
  int primaryId_ = 0;
  std::vector<int> touches_;  // ids of fingers down
  std::optional<Vec2> joystick_;
};

}  // namespace regolith
