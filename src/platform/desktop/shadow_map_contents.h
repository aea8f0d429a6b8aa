#pragma once
// ShadowMapContents: what the shadow map was last drawn from (the light's view-projection, and
// for each caster its mesh's contents and its world matrix), so the renderer draws the map
// again only when one of them changed. A still scene costs no shadow pass; anything that moves,
// appears, vanishes or changes its mesh among the casters, or a light volume that moved with
// the camera, costs one. Colours and fades do not count: the map holds only depths.
#include <cstdint>
#include <span>
#include <vector>

#include "core/math/mat4.h"
#include "platform/desktop/draw_queue.h"

namespace regolith {

class Mesh;

class ShadowMapContents {
 public:
  // True when the queue's shadow list, seen from `lightViewProjection`, is what the map holds.
  bool Matches(const DrawQueue& queue, const Mat4& lightViewProjection) const {
    return Matches(queue.shadow(), queue.instances(), lightViewProjection);
  }
  // The map was just drawn from these.
  void Remember(const DrawQueue& queue, const Mat4& lightViewProjection) {
    Remember(queue.shadow(), queue.instances(), lightViewProjection);
  }
  // The same for some of a queue's shadow runs (their instances in `instances`).
  bool Matches(std::span<const DrawRun> runs, const std::vector<InstanceData>& instances,
               const Mat4& lightViewProjection) const;
  void Remember(std::span<const DrawRun> runs, const std::vector<InstanceData>& instances,
                const Mat4& lightViewProjection);
  // The map holds nothing known (made anew, or drawn from something else).
  void Forget() { valid_ = false; }

 private:
  struct Run {
    const Mesh* mesh;
    uint64_t version;
    uint32_t count;
  };
  bool valid_ = false;
  Mat4 viewProjection_;
  std::vector<Run> runs_;
  std::vector<float> matrices_;  // 16 per caster, in the shadow list's order
};

}  // namespace regolith
