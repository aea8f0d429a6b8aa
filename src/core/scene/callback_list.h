#pragma once
// Callbacks<Args...>: an ordered list of (target, member function) pairs, or free functions.
// Entries are comparable, so removal works; adding twice runs twice; Remove takes out the
// last occurrence. Invoking skips targets that have been removed from the scene and runs the
// list as it was when the call began: a step that replaces the list (per-frame slots do this
// constantly) changes what runs next time, never the call under way.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/scene/object.h"

namespace regolith {

template <class... Args>
class Callbacks {
 public:
  template <class T>
  void Add(T* target, void (T::*fn)(Args...)) {
    Mutable().push_back(MakeEntry(target, fn));
  }
  void Add(void (*fn)(Args...)) { Mutable().push_back(MakeEntry(fn)); }

  template <class T>
  void Remove(T* target, void (T::*fn)(Args...)) {
    RemoveLast(MakeEntry(target, fn));
  }
  void Remove(void (*fn)(Args...)) { RemoveLast(MakeEntry(fn)); }

  // Replaces the whole content with one entry (the "current step" of a per-frame slot).
  template <class T>
  void Set(T* target, void (T::*fn)(Args...)) {
    entries_ = std::make_shared<std::vector<Entry>>(1, MakeEntry(target, fn));
  }
  void Clear() { entries_.reset(); }

  bool empty() const { return !entries_ || entries_->empty(); }
  size_t size() const { return entries_ ? entries_->size() : 0; }

  // How many times the pair is in the list.
  template <class T>
  size_t Count(T* target, void (T::*fn)(Args...)) const {
    if (!entries_) return 0;
    Entry probe = MakeEntry(target, fn);
    size_t n = 0;
    for (const Entry& e : *entries_)
      if (e.SameAs(probe)) ++n;
    return n;
  }

  template <class T>
  bool Contains(T* target, void (T::*fn)(Args...)) const {
    if (!entries_) return false;
    Entry probe = MakeEntry(target, fn);
    for (const Entry& e : *entries_)
      if (e.SameAs(probe)) return true;
    return false;
  }

  void Invoke(Args... args) const {
    if (!entries_) return;
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;  // keeps this call's list alive
    for (const Entry& e : *snapshot) {
      if (e.tracked && HandleTable::Resolve(e.target) == nullptr) continue;
      e.call(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Handle target;              // liveness of an Object target
    const void* raw = nullptr;  // identity of the target
    bool tracked = false;
    std::type_index fnType = typeid(void);
    std::array<unsigned char, 16> fnKey{};
    std::function<void(Args...)> call;

    bool SameAs(const Entry& o) const { return raw == o.raw && fnType == o.fnType && fnKey == o.fnKey; }
  };

  template <class T>
  static Entry MakeEntry(T* target, void (T::*fn)(Args...)) {
    static_assert(sizeof(fn) <= 16, "member function pointer too large");
    Entry e;
    e.raw = target;
    if constexpr (std::is_base_of_v<Object, T>) {
      e.target = static_cast<Object*>(target)->handle();
      e.tracked = true;
    }
    e.fnType = typeid(fn);
    std::memcpy(e.fnKey.data(), &fn, sizeof(fn));
    e.call = [target, fn](Args... a) { (target->*fn)(a...); };
    return e;
  }
  static Entry MakeEntry(void (*fn)(Args...)) {
    Entry e;
    e.fnType = typeid(fn);
    std::memcpy(e.fnKey.data(), &fn, sizeof(fn));
    e.call = fn;
    return e;
  }

  // Copy on write: an Invoke in progress holds the old vector.
  std::vector<Entry>& Mutable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }
  void RemoveLast(const Entry& probe) {
    if (!entries_) return;
    for (size_t i = entries_->size(); i-- > 0;) {
      if ((*entries_)[i].SameAs(probe)) {
        auto& v = Mutable();
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<std::vector<Entry>> entries_;
};

using CallbackList = Callbacks<>;

}  // namespace regolith
