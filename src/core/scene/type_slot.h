#pragma once
// TypeSlot<T>(): a small number of its own for every type that asks, counted from 0 in the order
// the types first ask, so that tables kept per type (a scene's systems, its scene state) are
// plain vectors indexed by it: a lookup is one bounds check and one load, with no name, no hash
// and no cast. The numbers hold for the run and are not stored anywhere.
#include <cstddef>
#include <type_traits>

namespace regolith {

namespace type_slot_detail {
size_t Next();
}  // namespace type_slot_detail

template <class T>
size_t TypeSlot() {
  static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "ask for the plain type");
  static const size_t slot = type_slot_detail::Next();
  return slot;
}

}  // namespace regolith
