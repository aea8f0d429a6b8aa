/*
 * Compares the shadow runs about to be drawn with a flat copy of the last remembered ones. Matches
 * and Remember walk runs and instances in the same order, so casters in a new order count as a
 * change.
 */
#include "platform/desktop/shadow_map_contents.h"

#include <algorithm>
#include <cstring>

#include "core/render/mesh.h"

namespace regolith {

bool ShadowMapContents::Matches(std::span<const DrawRun> runs, const std::vector<InstanceData>& instances,
                                const Mat4& lightViewProjection) const {
  // Matrices are compared byte by byte, so even 0.0 against -0.0 is a mismatch.
  if (!valid_ || std::memcmp(viewProjection_.m, lightViewProjection.m, sizeof viewProjection_.m) != 0) return false;
  if (runs.size() != runs_.size()) return false;
  const float* matrix = matrices_.data();
  for (size_t r = 0; r < runs.size(); ++r) {
    const DrawRun& run = runs[r];
    // The remembered mesh pointer is only compared, never followed. Equal counts up to this run
    // also keep `matrix` inside matrices_.
    if (run.mesh != runs_[r].mesh || run.mesh->version() != runs_[r].version || run.count != runs_[r].count)
      return false;
    for (uint32_t i = 0; i < run.count; ++i, matrix += 16)
      if (std::memcmp(instances[run.first + i].model, matrix, 16 * sizeof(float)) != 0) return false;
  }
  return true;
}

void ShadowMapContents::Remember(std::span<const DrawRun> runs, const std::vector<InstanceData>& instances,
                                 const Mat4& lightViewProjection) {
  valid_ = true;
  viewProjection_ = lightViewProjection;
  runs_.clear();
  matrices_.clear();
  for (const DrawRun& run : runs) {
    runs_.push_back({run.mesh, run.mesh->version(), run.count});
    for (uint32_t i = 0; i < run.count; ++i) {
      const float* m = instances[run.first + i].model;
      matrices_.insert(matrices_.end(), m, m + 16);
    }
  }
}

}  // namespace regolith
