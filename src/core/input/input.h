#pragma once
// Input: what game code reads about keys, the primary pointer and the axes, from the
// InputSystem of the active scene (nothing held and zero axes when there is none).
//
// Axes: "Horizontal" (D or Right minus A or Left) and "Vertical" (W or Up minus S or Down),
// raw, -1..1; "Mouse X" / "Mouse Y": the primary pointer's movement this frame, 0.1 per pixel;
// "Mouse ScrollWheel": 0.1 per wheel notch this frame. An unknown key or axis name reads as
// not held / zero and is logged once as an error.
//
// While a menu holds the game's input (InputSystem::HoldGameInput) every read here is quiet
// (only the pointer's position stays), except GetMenuKeyDown: the narrow path for the keys a
// menu over the game reads itself (the pause menu's Escape).
#include <string_view>

#include "core/input/key_code.h"
#include "core/math/vec3.h"

namespace regolith {

class Input {
 public:
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollPerNotch = 0.1f;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // Went down this frame, held game input or not: for a menu's own keys only.
  static bool GetMenuKeyDown(KeyCode key);

  // Button 0: the primary pointer (left mouse button or first finger); 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer in screen pixels, origin bottom-left, y up; z is 0.
  static Vec3 mousePosition();

  static float GetAxis(std::string_view axis);
  static int touchCount();
  static bool anyKeyDown();  // any key or mouse button went down this frame
};

}  // namespace regolith
