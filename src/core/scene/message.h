#pragma once
// Named messages: a behaviour registers handlers by name; SceneObject::SendMessage calls
// every handler of that name on the object's behaviours. Animation events use the same path.
#include <string>
#include <variant>

#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {

using MessageValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3>;

// Converts a message value to the parameter type of a handler. Numbers convert between
// int and float; anything else that does not fit gives the type's default.
// Vectors are passed through only to handlers of the same vector type.
template <class T>
T MessageArg(const MessageValue& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, float> || std::is_same_v<U, int>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<U>(*f);
    if (auto* i = std::get_if<int>(&v)) return static_cast<U>(*i);
    if (auto* b = std::get_if<bool>(&v)) return static_cast<U>(*b);
    return U{};
  } else if constexpr (std::is_same_v<U, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
  } else if constexpr (std::is_same_v<U, Vec2> || std::is_same_v<U, Vec3>) {
    if (auto* p = std::get_if<U>(&v)) return *p;
    return U{};
  } else {
    static_assert(std::is_same_v<U, MessageValue>, "unsupported message parameter type");
    return v;
  }
}

}  // namespace regolith
