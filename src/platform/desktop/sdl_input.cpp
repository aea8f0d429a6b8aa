/*
 * Turns each SDL event into zero or more InputEvents appended to the caller's vector. Translate is
 * the entry point: it converts codes and coordinates with the free functions, and keeps track of
 * the keys, buttons and fingers that are down. Losing focus hands over to ReleaseAll, which uses
 * those records to make the missing releases and then empties them. The last mouse position is
 * stored as well, since a forced button release has no event to take one from.
 */
#include "platform/desktop/sdl_input.h"

#include <algorithm>

namespace regolith {

// Adding offsets works only while KeyCode keeps A to Z, Alpha1 to Alpha9 and F1 to F12
// consecutive, as SDL does: scancode D is three past A, so it becomes KeyCode::A + 3.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  // SDL lists 1..9 then 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  if (s == SDL_SCANCODE_0) return KeyCode::Alpha0;
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    default: return std::nullopt;
  }
}

Vec2 WindowToScreen(float x, float y, const WindowMetrics& m) {
  // A window size of 0 is treated as 1, so the division stays finite.
  const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(m.windowWidth, 1));
  const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(m.windowHeight, 1));
  // With an 800 x 600 window over 1600 x 1200 pixels, point (0, 0) gives (0.5 * 2, 1200 - 0.5 * 2)
  // = (1, 1199).
  return {(x + 0.5f) * sx, static_cast<float>(m.drawableHeight) - (y + 0.5f) * sy};
}

Vec2 TouchToScreen(float x, float y, const WindowMetrics& m) {
  return {x * static_cast<float>(m.drawableWidth), (1.0f - y) * static_cast<float>(m.drawableHeight)};
}

namespace {

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Translate drops -1 before indexing buttonsHeld_, which has room for 0 to 2 only.
    default: return -1;
  }
}

}  // namespace

int SdlInput::FingerDown(SDL_FingerID sdl, Vec2 position) {
  // A finger already listed keeps its number and only moves, so one SDL id never gets a second
  // entry.
  if (Finger* f = FindFinger(sdl)) {
    f->position = position;
    return f->id;
  }
  // Numbers start at 1 because 0 is the mouse; with 1 and 3 taken, the loop stops at 2.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({sdl, id, position});
  return id;
}

// The pointer is good only until fingers_ next grows or shrinks.
SdlInput::Finger* SdlInput::FindFinger(SDL_FingerID sdl) {
  for (Finger& f : fingers_)
    if (f.sdl == sdl) return &f;
  return nullptr;
}

void SdlInput::FingerUp(SDL_FingerID sdl) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [sdl](const Finger& f) { return f.sdl == sdl; }),
                 fingers_.end());
}

void SdlInput::ReleaseAll(std::vector<InputEvent>& out) {
  for (KeyCode k : keysHeld_) out.push_back(InputEvent::KeyUp(k));
  keysHeld_.clear();
  for (int b = 0; b < 3; ++b) {
    if (!buttonsHeld_[b]) continue;
    buttonsHeld_[b] = false;
    out.push_back(InputEvent::MouseButton(false, b, mouse_));
  }
  for (const Finger& f : fingers_) out.push_back(InputEvent::PointerUp(f.position, f.id, true));
  fingers_.clear();
}

void SdlInput::Translate(const SDL_Event& e, const WindowMetrics& m, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const auto key = KeyFromScancode(e.key.keysym.scancode);
      if (!key) return;
      const bool down = e.type == SDL_KEYDOWN;
      auto held = std::find(keysHeld_.begin(), keysHeld_.end(), *key);
      // The search keeps a key from being listed twice, so ReleaseAll sends one KeyUp for it.
      if (down && held == keysHeld_.end()) keysHeld_.push_back(*key);
      if (!down && held != keysHeld_.end()) keysHeld_.erase(held);
      out.push_back(down ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse_ = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m);
      out.push_back(InputEvent::PointerMove(mouse_));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m);
      buttonsHeld_[b] = down;
      out.push_back(InputEvent::MouseButton(down, b, mouse_));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports its values with the opposite sign; negating gives one direction
      // for both settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) out.push_back(InputEvent::Wheel(notches));
      return;
    }
    case SDL_FINGERDOWN: {
      const Vec2 p = TouchToScreen(e.tfinger.x, e.tfinger.y, m);
      out.push_back(InputEvent::PointerDown(p, FingerDown(e.tfinger.fingerId, p), true));
      return;
    }
    case SDL_FINGERMOTION: {
      Finger* f = FindFinger(e.tfinger.fingerId);
      // Fingers that ReleaseAll has already lifted end here, so their later motion adds no events.
      if (!f) return;
      f->position = TouchToScreen(e.tfinger.x, e.tfinger.y, m);
      out.push_back(InputEvent::PointerMove(f->position, f->id, true));
      return;
    }
    case SDL_FINGERUP: {
      Finger* f = FindFinger(e.tfinger.fingerId);
      if (!f) return;
      // The number is copied first, because FingerUp erases the entry f points to.
      const int id = f->id;
      FingerUp(e.tfinger.fingerId);
      out.push_back(InputEvent::PointerUp(TouchToScreen(e.tfinger.x, e.tfinger.y, m), id, true));
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(out);
      return;
    default: return;
  }
}

}  // namespace regolith
