#pragma once
// DrawQueue: turns the RenderWorld's renderer list into the frame's draw order, with no GL in
// it (so it is tested without a window). For every drawable renderer it computes the values
// the shaders read per instance (world and normal matrices, colour with the fade applied,
// emission, texture transform), then lays them out in one contiguous array in draw order:
//
//   opaque   culled by the camera, grouped by queue, shadow reach (below), mesh and texture,
//            so each run of one mesh and texture is one instanced draw; near to far inside a
//            run, and runs of a queue near to far by their farthest instance
//   blended  transparent materials and faded renderers, culled by the camera, sorted by queue
//            (a faded opaque renderer counts as transparent-queue; a transparent material
//            keeps its own, so ground overlays come first) then back to front (far first);
//            neighbours that share mesh and texture still merge
//   shadow   shadow casters with an opaque material (faded ones too: a fading wall keeps its
//            shadow), culled by the light's volume; first the still ones (not moved since the
//            last Cull), then the moving ones (`shadowStillRuns` runs are still), each sorted by
//            mesh, so the renderer can keep the still casters' depths from frame to frame
//
// A run never spans two queues. Instances are owned by the queue and rebuilt every frame.
//
// Shadow lookups are most of what a lit pixel costs on the software rasteriser, which runs
// them whether a pixel can be in shadow or not, so opaque surfaces are sorted by whether a
// caster's shadow can reach them: the casters mark where they stand in the shadow map (a
// point's shadow lies straight down the light from it, at the same place in the map), widened
// by the lookup's reach (see ShadowCoverage). A visible item whose place in the map
// touches a mark is Reached, drawn with shadow lookups; any other (also one that takes no
// shadows, or any when there are no shadows this frame) is Beyond, drawn without.
//
// Only renderers on the layers of the camera's culling mask are seen at all: what the camera
// leaves out is neither drawn nor casts into its shadow map.
//
// Build does it all at once. The renderer does it in two steps, because the light's volume is
// fitted to what the camera sees: Cull notes every drawable renderer, which of them the camera
// sees, and the box around the visible ones that take shadows; Order then culls the casters
// against the light's volume and lays the lists out.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/mat4.h"
#include "core/scene/layers.h"
#include "platform/desktop/frustum.h"
#include "platform/desktop/shadow_coverage.h"

namespace regolith {

class Mesh;
class MeshRenderer;

// Laid out as the instance vertex attributes read it (37 floats).
struct InstanceData {
  float model[16];
  float normal[9];       // rotation with the inverse scale, column-major 3x3
  float color[4];        // material colour; alpha times the fade (1 when opaque)
  float emission[4];     // rgb (black unless the "_EMISSION" keyword is on); w: receives shadows
  float uvTransform[4];  // texture scale xy, offset zw
};
static_assert(sizeof(InstanceData) == 37 * sizeof(float), "instance attributes are tightly packed");

enum class ShadowReach : uint8_t { Reached, Beyond };

struct DrawRun {
  const Mesh* mesh = nullptr;
  const MeshRenderer* sample = nullptr;  // the run's first renderer (holds the mesh's owner)
  int texture = 0;
  uint32_t first = 0;  // index in instances()
  uint32_t count = 0;
  int queue = 0;
  ShadowReach reach = ShadowReach::Beyond;  // camera runs; shadow runs say Beyond
  float farthest = 0;                       // the view depth of the far side of its farthest instance's bounds
  bool moving = false;                      // shadow runs: its casters moved since the last Cull
};

struct DrawQueueStats {
  int items = 0;         // drawable renderers seen
  int culled = 0;        // of those, outside the camera's view
  size_t triangles = 0;  // camera passes (opaque + blended), once per instance
  size_t shadowTriangles = 0;
  int shadowed = 0;  // visible items drawn with shadow lookups (Reached)
};

class DrawQueue {
 public:
  // `view` orders blended items by depth; the light as for Order.
  void Build(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera,
             const Mat4* lightViewProjection, float casterMargin = 0, LayerMask layers = LayerMask::Everything());

  // Notes the drawable renderers on `layers` (the camera's culling mask); the rest are not seen.
  void Cull(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera,
            LayerMask layers = LayerMask::Everything());
  // The box around the renderers Cull found visible that take shadows; none when there are none.
  const std::optional<Bounds>& shadowReceivers() const { return receivers_; }
  // Culls the casters against the light's volume (none without `lightViewProjection`: no
  // shadow list, every opaque item Beyond) and lays the lists out. `casterMargin` widens
  // each caster's place in the map on every side, in map coordinates.
  void Order(const Mat4* lightViewProjection, float casterMargin = 0);
  // Where the casters of the last Order stand in the map.
  const ShadowCoverage& shadowCoverage() const { return coverage_; }

  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<DrawRun>& opaque() const { return opaque_; }
  const std::vector<DrawRun>& blended() const { return blended_; }
  const std::vector<DrawRun>& shadow() const { return shadow_; }
  // How many of the first shadow runs hold casters that did not move since the last Cull.
  size_t shadowStillRuns() const { return shadowStillRuns_; }
  const DrawQueueStats& stats() const { return stats_; }

  // The drawable renderers in the order their instances sit in each list (for tests).
  const std::vector<const MeshRenderer*>& order() const { return order_; }

  static void FillInstance(const MeshRenderer& r, bool blended, InstanceData& out);
  static bool IsBlended(const MeshRenderer& r);

 private:
  struct Item {
    const MeshRenderer* renderer;
    Bounds bounds;  // in the world
    const Mesh* mesh;
    int texture;
    int queue;
    float depth;      // of the bounds' centre, in view space
    float farDepth;   // of the bounds' far side
    uint32_t source;  // index in scratch_ (set by Order for the items it keeps)
    bool blended;
    bool caster;
    bool visible;
    bool inLight;
    bool moved;  // its object moved since the last Cull
    ShadowReach reach;
  };
  void MarkCasters(const Mat4& lightViewProjection, float margin);
  void ClassifyReach(const Mat4* lightViewProjection);
  void Pick(bool (*wanted)(const Item&));  // picks_ = the indices of the wanted items
  // Each sorts its items into draw order and appends their instances and runs.
  void EmitOpaque();
  void EmitBlended();
  void EmitShadowCasters();
  void Emit(std::vector<uint32_t>& picks, std::vector<DrawRun>& runs, bool shadowPass);

  std::vector<Item> items_;
  uint64_t seenStamp_ = 0;  // the newest transform stamp at the last Cull
  size_t shadowStillRuns_ = 0;
  std::vector<InstanceData> scratch_;  // per kept item, in renderer order
  std::optional<Bounds> receivers_;
  ShadowCoverage coverage_;
  std::vector<InstanceData> instances_;
  std::vector<const MeshRenderer*> order_;
  std::vector<uint32_t> picks_;
  std::vector<DrawRun> opaque_, blended_, shadow_;
  DrawQueueStats stats_;
};

}  // namespace regolith
