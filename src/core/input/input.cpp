/*
 * Answers game code's polling from the active InputSystem on each call and stores no input state
 * here. Most reads go through State, and when that is null they give false or zero. The overloads
 * that take a name turn it into a KeyCode first and then use the KeyCode version.
 */
#include "core/input/input.h"

#include <optional>
#include <set>
#include <string>

#include "core/input/input_system.h"
#include "core/log/log.h"

namespace regolith {

namespace {

// The game's view: quiet while a menu holds the game's input.
const InputState* State() {
  const InputSystem* system = InputSystem::Active();
  return system ? &system->gameState() : nullptr;
}

// Names are logged once each: game code asks every frame.
void ReportUnknown(std::string_view what, std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  std::string text = "Input: unknown " + std::string(what) + " \"" + std::string(name) + "\"";
  // The whole message is the set's key, so the same wrong name used for a key and for an axis is
  // logged once for each.
  if (reported.insert(text).second) Log::Error(text);
}

std::optional<KeyCode> Key(std::string_view name) {
  std::optional<KeyCode> key = KeyFromName(name);
  if (!key) ReportUnknown("key", name);
  return key;
}

// Two keys held together still count as 1, which keeps GetAxis within -1..1: D and Right held
// against A give 1 - 1 = 0.
float Held(const InputState& s, KeyCode a, KeyCode b) { return s.key(a) || s.key(b) ? 1.0f : 0.0f; }

}  // namespace

bool Input::GetKey(KeyCode key) {
  const InputState* s = State();
  return s && s->key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputState* s = State();
  return s && s->keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputState* s = State();
  return s && s->keyUp(key);
}
bool Input::GetMenuKeyDown(KeyCode key) {
  const InputSystem* system = InputSystem::Active();
  // Reads state() where the other calls read gameState(), so a hold on the game's input does not
  // silence it.
  return system && system->state().keyDown(key);
}
bool Input::GetKey(std::string_view name) {
  std::optional<KeyCode> k = Key(name);
  return k && GetKey(*k);
}
bool Input::GetKeyDown(std::string_view name) {
  std::optional<KeyCode> k = Key(name);
  return k && GetKeyDown(*k);
}
bool Input::GetKeyUp(std::string_view name) {
  std::optional<KeyCode> k = Key(name);
  return k && GetKeyUp(*k);
}

bool Input::GetMouseButton(int button) {
  const InputState* s = State();
  return s && s->button(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputState* s = State();
  return s && s->buttonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputState* s = State();
  return s && s->buttonUp(button);
}

Vec3 Input::mousePosition() {
  const InputState* s = State();
  if (!s) return Vec3();
  return Vec3(s->pointerPosition().x, s->pointerPosition().y, 0);
}

float Input::GetAxis(std::string_view axis) {
  // The null test sits in each branch instead of up front, so an unknown axis name is reported
  // even when no system is active.
  const InputState* s = State();
  if (axis == "Horizontal") return s ? Held(*s, KeyCode::D, KeyCode::Right) - Held(*s, KeyCode::A, KeyCode::Left) : 0;
  if (axis == "Vertical") return s ? Held(*s, KeyCode::W, KeyCode::Up) - Held(*s, KeyCode::S, KeyCode::Down) : 0;
  // Not limited to -1..1: a move of 25 pixels in one frame reads as 2.5.
  if (axis == "Mouse X") return s ? s->pointerDelta().x * kMouseAxisPerPixel : 0;
  if (axis == "Mouse Y") return s ? s->pointerDelta().y * kMouseAxisPerPixel : 0;
  if (axis == "Mouse ScrollWheel") return s ? s->wheel() * kScrollPerNotch : 0;
  ReportUnknown("axis", axis);
  return 0;
}

int Input::touchCount() {
  const InputState* s = State();
  return s ? s->touchCount() : 0;
}

bool Input::anyKeyDown() {
  const InputState* s = State();
  return s && s->anyKeyDown();
}

}  // namespace regolith
