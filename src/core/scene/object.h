#pragma once
// Object: the base of everything a Ref<T> can point at (scene objects and behaviours).
// Every Object owns one slot of the process-wide handle table for its lifetime; the slot's
// generation changes when the object is deleted, so handles taken earlier read as absent.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace regolith {

struct Handle {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Object;

struct HandleEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot map from handles to live objects. Main thread only.
class HandleTable {
 public:
  static Handle Register(Object* object);
  static void Release(Handle handle);
  static Object* Resolve(Handle handle) {
    if (handle.index == 0 || handle.index >= entries_.size()) return nullptr;
    const HandleEntry& e = entries_[handle.index];
    return e.generation == handle.generation ? e.object : nullptr;
  }
  static size_t LiveCount();

 private:
  static inline std::vector<HandleEntry> entries_ = std::vector<HandleEntry>(1);
  static inline std::vector<uint32_t> free_;
};

class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  virtual ~Object() { HandleTable::Release(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace regolith
