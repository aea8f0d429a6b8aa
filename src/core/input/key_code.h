#pragma once
// KeyCode: the keyboard keys the game and its input scripts can name. Names are the ones
// scripts and Input::GetKey("...") use: "A"-"Z", "0"-"9", "Space", "LeftShift", "Escape",
// "Return", "Tab", "F1"-"F12", "Up", "Down", "Left", "Right". Lookup ignores letter case.
#include <cstdint>
#include <optional>
#include <string_view>

namespace regolith {

// Laid out as a table.
// clang-format off
enum class KeyCode : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, LeftShift, Escape, Return, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right,
  Count  // not a key: the number of keys
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

}  // namespace regolith
