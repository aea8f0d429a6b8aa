#include "core/render/render_texture.h"

#include <algorithm>
#include <atomic>

namespace regolith {

namespace {

int NextHandle() {
  // Process-wide, so that two scenes (or a scene and its reload) never share a handle.
  static std::atomic<int> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)), handle_(NextHandle()) {}

}  // namespace regolith
