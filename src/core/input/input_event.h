#pragma once
// InputEvent: one raw event a backend (the desktop window, an input script) hands to the
// InputSystem. Events are queued and applied at the start of the next frame, in order.
//
// Pointers: `pointerId` tells fingers apart (the mouse is pointer 0); `button` is the mouse
// button (0 left, 1 right, 2 middle; touches use 0); `touch` marks a finger, which counts in
// Input::touchCount(). A pointer down or up at a position puts the pointer there without a
// movement (a finger lands where it lands); only PointerMove adds to the frame's pointer delta.
#include "core/input/key_code.h"
#include "core/math/vec2.h"

namespace regolith {

struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Wheel, Joystick };

  Type type = Type::PointerMove;
  KeyCode key = KeyCode::A;
  Vec2 position;  // pointer events: screen pixels, origin bottom-left, y up
  int pointerId = 0;
  int button = 0;
  bool touch = false;
  float wheel = 0;  // Wheel: notches this event, positive away from the user
  Vec2 joystick;    // Joystick: direction in -1..1; (0, 0) releases the override

  static InputEvent KeyDown(KeyCode k) { return Make(Type::KeyDown).WithKey(k); }
  static InputEvent KeyUp(KeyCode k) { return Make(Type::KeyUp).WithKey(k); }
  static InputEvent PointerDown(Vec2 p, int id = 0, bool touch = false) {
    return Make(Type::PointerDown).At(p, id, touch);
  }
  static InputEvent PointerUp(Vec2 p, int id = 0, bool touch = false) { return Make(Type::PointerUp).At(p, id, touch); }
  static InputEvent PointerMove(Vec2 p, int id = 0, bool touch = false) {
    return Make(Type::PointerMove).At(p, id, touch);
  }
  static InputEvent MouseButton(bool down, int button, Vec2 p) {
    InputEvent e = Make(down ? Type::PointerDown : Type::PointerUp).At(p, 0, false);
    e.button = button;
    return e;
  }
  static InputEvent Wheel(float notches) {
    InputEvent e = Make(Type::Wheel);
    e.wheel = notches;
    return e;
  }
  static InputEvent Joystick(Vec2 direction) {
    InputEvent e = Make(Type::Joystick);
    e.joystick = direction;
    return e;
  }

 private:
  static InputEvent Make(Type t) {
    InputEvent e;
    e.type = t;
    return e;
  }
  InputEvent WithKey(KeyCode k) const {
    InputEvent e = *this;
    e.key = k;
    return e;
  }
  InputEvent At(Vec2 p, int id, bool isTouch) const {
    InputEvent e = *this;
    e.position = p;
    e.pointerId = id;
    e.touch = isTouch;
    return e;
  }
};

}  // namespace regolith
