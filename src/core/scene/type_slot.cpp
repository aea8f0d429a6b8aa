/*
 * Gives each call a distinct number; relaxed order suffices for uniqueness.
 */
#include "core/scene/type_slot.h"

#include <atomic>

namespace regolith::type_slot_detail {

size_t Next() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace regolith::type_slot_detail
