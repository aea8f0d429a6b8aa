#pragma once
// Ref<T>: a generational handle to a scene object or a behaviour. Passed by value; reads as
// absent once its target has been removed. Dereferencing an absent Ref is a programming
// error and aborts with a message: test it first (`if (ref)`).
#include <cstddef>
#include <type_traits>

#include "core/scene/check.h"
#include "core/scene/object.h"

namespace regolith {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    REGOLITH_CHECK(p != nullptr, "Ref used after its target was removed");
    return p;
  }
  T& operator*() const { return *operator->(); }

  Handle handle() const { return handle_; }
  void Reset() { handle_ = Handle{}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  Handle handle_;
};

}  // namespace regolith
