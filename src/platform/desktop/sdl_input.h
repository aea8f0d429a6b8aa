#pragma once
// SdlInput: turns SDL's window events into the engine's raw input events (core/input), with
// no window of its own, so it is tested with hand-made SDL events.
//
//  - Keys by scancode (the key's place on the keyboard, so W A S D stay put on any layout);
//    key repeats are dropped; keys without one of our names are ignored.
//  - The mouse is pointer 0 (left button 0, right 1, middle 2); positions become screen
//    pixels: drawable pixels, origin bottom-left, y up, at the centre of the pixel the
//    window point falls in.
//  - Fingers are pointers 1, 2, ... (the lowest free number while a finger is down); the
//    InputState makes the first finger the primary pointer and never hands it to a second.
//    The mouse events SDL makes up from touches (which == SDL_TOUCH_MOUSEID) are dropped, so
//    a tap counts once.
//  - Losing the window focus releases every key and button still held, so none stays stuck.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/input/input_event.h"
#include "core/input/key_code.h"
#include "core/math/vec2.h"

namespace regolith {

// Window size (SDL's window coordinates, which are points on high-DPI screens) and the
// drawable size in pixels.
struct WindowMetrics {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;
};

std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);

// A mouse position in window coordinates (top-left origin) to screen pixels.
Vec2 WindowToScreen(float x, float y, const WindowMetrics& m);
// A finger position (0..1 across the window, top-left origin) to screen pixels.
Vec2 TouchToScreen(float x, float y, const WindowMetrics& m);

class SdlInput {
 public:
  // Appends what the SDL event means as input (nothing for other events).
  void Translate(const SDL_Event& event, const WindowMetrics& metrics, std::vector<InputEvent>& out);
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    SDL_FingerID sdl;
    int id;
    Vec2 position;
  };
  int FingerDown(SDL_FingerID sdl, Vec2 position);
  Finger* FindFinger(SDL_FingerID sdl);
  void FingerUp(SDL_FingerID sdl);
  void ReleaseAll(std::vector<InputEvent>& out);

  std::vector<Finger> fingers_;
  std::vector<KeyCode> keysHeld_;
  bool buttonsHeld_[3] = {false, false, false};
  Vec2 mouse_;
};

}  // namespace regolith
