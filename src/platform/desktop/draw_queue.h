#pragma once
// DrawQueue: turns the RenderWorld's renderer list into the frame's draw order, with no GL in
// it (so it is tested without a window). For every drawable renderer it computes the values
// the shaders read per instance (world and normal matrices, colour with the fade applied,
// emission, texture transform), then lays them out in one contiguous array in draw order:
//
//   opaque   culled by the camera, sorted by queue, shadow reach (below), mesh and texture,
//            so each run of one mesh and texture is one instanced draw
//   blended  transparent materials and faded renderers, culled by the camera, sorted by queue
//            (a faded opaque renderer counts as transparent-queue) then back to front (far
//            first); neighbours that share mesh and texture still merge
//   shadow   shadow casters with an opaque material (faded ones too: a fading wall keeps its
//            shadow), culled by the light's volume, sorted by mesh
//
// A run never spans two queues. Instances are owned by the queue and rebuilt every frame.
//
// Shadow lookups are most of what a lit pixel costs on the software rasteriser, which runs
// them whether a pixel can be in shadow or not, so opaque surfaces are sorted by where the
// casters' shadows can reach: the casters' footprint, the rectangle they cover in the shadow
// map (a point's shadow lies straight down the light from it), widened by the lookup's reach.
// A visible opaque item is Inside the footprint, Across its edge, or Outside it (also when it
// takes no shadows, or there are no shadows this frame); the renderer draws Inside and Across
// with shadows, Across clipped to the footprint, then Across and Outside without.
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
#include "platform/desktop/frustum.h"

namespace regolith {

class Mesh;
class MeshRenderer;

// Laid out as the instance vertex attributes read it (37 floats).
struct InstanceData {
  float model[16];
  float normal[9];      // rotation with the inverse scale, column-major 3x3
  float color[4];       // material colour; alpha times the fade (1 when opaque)
  float emission[4];    // rgb (black unless the "_EMISSION" keyword is on); w: receives shadows
  float uvTransform[4]; // texture scale xy, offset zw
};
static_assert(sizeof(InstanceData) == 37 * sizeof(float), "instance attributes are tightly packed");

enum class ShadowReach : uint8_t { Inside, Across, Outside };

struct DrawRun {
  const Mesh* mesh = nullptr;
  const MeshRenderer* sample = nullptr;  // the run's first renderer (holds the mesh's owner)
  int texture = 0;
  uint32_t first = 0;  // index in instances()
  uint32_t count = 0;
  int queue = 0;
  ShadowReach reach = ShadowReach::Outside;  // opaque runs; blended and shadow runs say Outside
};

// A rectangle in shadow-map coordinates (0..1 across the map).
struct MapRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DrawQueueStats {
  int items = 0;    // drawable renderers seen
  int culled = 0;   // of those, outside the camera's view
  size_t triangles = 0;        // camera passes (opaque + blended), once per instance
  size_t shadowTriangles = 0;
};

class DrawQueue {
 public:
  // `view` orders blended items by depth; the light as for Order.
  void Build(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera,
             const Mat4* lightViewProjection, float footprintMargin = 0);

  void Cull(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera);
  // The box around the renderers Cull found visible that take shadows; none when there are none.
  const std::optional<Bounds>& shadowReceivers() const { return receivers_; }
  // Culls the casters against the light's volume (none without `lightViewProjection`: no
  // shadow list, every opaque item Outside) and lays the lists out. `footprintMargin` widens
  // the casters' footprint on every side, in map coordinates.
  void Order(const Mat4* lightViewProjection, float footprintMargin = 0);
  // The casters' footprint of the last Order; none without casters.
  const std::optional<MapRect>& shadowFootprint() const { return footprint_; }

  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<DrawRun>& opaque() const { return opaque_; }
  const std::vector<DrawRun>& blended() const { return blended_; }
  const std::vector<DrawRun>& shadow() const { return shadow_; }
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
    float depth;
    uint32_t source;  // index in scratch_ (set by Order for the items it keeps)
    bool blended;
    bool caster;
    bool visible;
    bool inLight;
    ShadowReach reach;
  };
  void FindFootprint(const Mat4& lightViewProjection, float margin);
  void ClassifyReach(const Mat4* lightViewProjection);
  void Pick(bool (*wanted)(const Item&));  // picks_ = the indices of the wanted items
  // Each sorts its items into draw order and appends their instances and runs.
  void EmitOpaque();
  void EmitBlended();
  void EmitShadowCasters();
  void Emit(std::vector<uint32_t>& picks, std::vector<DrawRun>& runs, bool shadowPass);

  std::vector<Item> items_;
  std::vector<InstanceData> scratch_;  // per kept item, in renderer order
  std::optional<Bounds> receivers_;
  std::optional<MapRect> footprint_;
  std::vector<InstanceData> instances_;
  std::vector<const MeshRenderer*> order_;
  std::vector<uint32_t> picks_;
  std::vector<DrawRun> opaque_, blended_, shadow_;
  DrawQueueStats stats_;
};

}  // namespace regolith
