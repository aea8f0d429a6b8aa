#include "platform/desktop/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/render/material.h"
#include "core/render/mesh.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_object.h"

namespace regolith {

bool DrawQueue::IsBlended(const MeshRenderer& r) { return r.sharedMaterial()->transparent || r.fadeAlpha() < 1.0f; }

void DrawQueue::FillInstance(const MeshRenderer& r, bool blended, InstanceData& out) {
  const SceneObject& o = r.gameObject();
  const Vec3 scale = o.lossyScale();
  const Mat4 m = Mat4::TRS(o.position(), o.rotation(), scale);
  std::memcpy(out.model, m.m, sizeof(out.model));
  // Normals go through the inverse transpose, which for rotation * scale is rotation / scale.
  const float inv[3] = {scale.x != 0 ? 1.0f / scale.x : 0.0f, scale.y != 0 ? 1.0f / scale.y : 0.0f,
                        scale.z != 0 ? 1.0f / scale.z : 0.0f};
  for (int col = 0; col < 3; ++col) {
    // Column `col` of TRS is rotation column times scale[col]; divide it out twice.
    const float k = inv[col] * inv[col];
    for (int row = 0; row < 3; ++row) out.normal[col * 3 + row] = m(row, col) * k;
  }
  const Material& mat = *r.sharedMaterial();
  out.color[0] = mat.color.r;
  out.color[1] = mat.color.g;
  out.color[2] = mat.color.b;
  out.color[3] = blended ? (mat.transparent ? mat.color.a : 1.0f) * r.fadeAlpha() : 1.0f;
  const bool emits = mat.emissive();
  out.emission[0] = emits ? mat.emissionColor.r : 0.0f;
  out.emission[1] = emits ? mat.emissionColor.g : 0.0f;
  out.emission[2] = emits ? mat.emissionColor.b : 0.0f;
  out.emission[3] = r.receiveShadows ? 1.0f : 0.0f;
  out.uvTransform[0] = mat.textureScale.x;
  out.uvTransform[1] = mat.textureScale.y;
  out.uvTransform[2] = mat.textureOffset.x;
  out.uvTransform[3] = mat.textureOffset.y;
}

void DrawQueue::Build(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera,
                      const Mat4* lightViewProjection, float casterMargin, LayerMask layers) {
  Cull(renderers, view, camera, layers);
  Order(lightViewProjection, casterMargin);
}

void DrawQueue::Cull(const std::vector<MeshRenderer*>& renderers, const Mat4& view, const Frustum& camera,
                     LayerMask layers) {
  items_.clear();
  stats_ = {};
  receivers_.reset();
  for (const MeshRenderer* r : renderers) {
    // The layer first: a preview's camera passes over the whole world's renderers this way.
    if (!layers.Contains(r->gameObject().layer) || !r->drawable()) continue;
    Item it{};
    it.renderer = r;
    it.bounds = r->worldBounds();
    it.mesh = r->mesh.get();
    it.texture = r->sharedMaterial()->texture;
    it.blended = IsBlended(*r);
    // A faded opaque surface is sorted with the transparent ones, so depth order holds
    // between them; a transparent material keeps the queue it asks for (a ground overlay).
    it.queue = r->sharedMaterial()->queue();
    if (it.blended && !r->sharedMaterial()->transparent && it.queue < Material::kQueueTransparent)
      it.queue = Material::kQueueTransparent;
    it.caster = r->shadowCasting && !r->sharedMaterial()->transparent;
    it.moved = r->gameObject().transformStamp() > seenStamp_;
    it.visible = camera.Intersects(it.bounds);
    it.depth = view.MultiplyPoint3x4(it.bounds.center).z;
    it.farDepth = it.depth + std::fabs(view(2, 0)) * it.bounds.extents.x + std::fabs(view(2, 1)) * it.bounds.extents.y +
                  std::fabs(view(2, 2)) * it.bounds.extents.z;
    ++stats_.items;
    if (!it.visible) ++stats_.culled;
    if (it.visible && r->receiveShadows) {
      if (receivers_)
        receivers_->Encapsulate(it.bounds);
      else
        receivers_ = it.bounds;
    }
    items_.push_back(it);
  }
  seenStamp_ = SceneObject::latestTransformStamp();
}

void DrawQueue::Order(const Mat4* lightViewProjection, float casterMargin) {
  scratch_.clear();
  const Frustum lightFrustum = lightViewProjection ? Frustum(*lightViewProjection) : Frustum();
  for (Item& it : items_) {
    it.inLight = lightViewProjection && it.caster && lightFrustum.Intersects(it.bounds);
    if (!it.visible && !it.inLight) continue;
    it.source = static_cast<uint32_t>(scratch_.size());
    scratch_.emplace_back();
    FillInstance(*it.renderer, it.blended, scratch_.back());
  }
  coverage_.Clear();
  if (lightViewProjection) MarkCasters(*lightViewProjection, casterMargin);
  ClassifyReach(lightViewProjection);
  instances_.clear();
  order_.clear();
  opaque_.clear();
  blended_.clear();
  shadow_.clear();
  shadowStillRuns_ = 0;
  EmitOpaque();
  EmitBlended();
  for (const DrawRun& run : opaque_) stats_.triangles += run.mesh->triangleCount() * run.count;
  for (const DrawRun& run : blended_) stats_.triangles += run.mesh->triangleCount() * run.count;
  EmitShadowCasters();
  for (const DrawRun& run : shadow_) stats_.shadowTriangles += run.mesh->triangleCount() * run.count;
}

namespace {

// The rectangle a world box covers in the map of an orthographic light.
MapRect MapRectOf(const Bounds& box, const Mat4& lightViewProjection) {
  const Vec3 c = lightViewProjection.MultiplyPoint3x4(box.center);
  float reach[2];
  for (int row = 0; row < 2; ++row)
    reach[row] = std::fabs(lightViewProjection(row, 0)) * box.extents.x +
                 std::fabs(lightViewProjection(row, 1)) * box.extents.y +
                 std::fabs(lightViewProjection(row, 2)) * box.extents.z;
  // Clip space -1..1 to map coordinates 0..1.
  return {(c.x - reach[0]) * 0.5f + 0.5f, (c.y - reach[1]) * 0.5f + 0.5f, (c.x + reach[0]) * 0.5f + 0.5f,
          (c.y + reach[1]) * 0.5f + 0.5f};
}

}  // namespace

void DrawQueue::MarkCasters(const Mat4& lightViewProjection, float margin) {
  for (const Item& it : items_) {
    if (!it.inLight) continue;
    MapRect r = MapRectOf(it.bounds, lightViewProjection);
    r.x0 -= margin;
    r.y0 -= margin;
    r.x1 += margin;
    r.y1 += margin;
    coverage_.Mark(r);
  }
}

void DrawQueue::ClassifyReach(const Mat4* lightViewProjection) {
  for (Item& it : items_) {
    const bool mayBeShadowed = lightViewProjection && it.visible && it.renderer->receiveShadows &&
                               coverage_.Touches(MapRectOf(it.bounds, *lightViewProjection));
    it.reach = mayBeShadowed ? ShadowReach::Reached : ShadowReach::Beyond;
    if (mayBeShadowed) ++stats_.shadowed;
  }
}

void DrawQueue::Pick(bool (*wanted)(const Item&)) {
  picks_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i)
    if (wanted(items_[i])) picks_.push_back(i);
}

void DrawQueue::EmitOpaque() {
  // Grouped by mesh and texture inside each queue, near to far within a run so hidden
  // fragments fail the depth test early; creation order breaks ties so the frame is the same
  // every time.
  Pick([](const Item& it) { return it.visible && !it.blended; });
  std::sort(picks_.begin(), picks_.end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items_[a], &y = items_[b];
    if (x.queue != y.queue) return x.queue < y.queue;
    if (x.reach != y.reach) return x.reach < y.reach;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    if (x.texture != y.texture) return x.texture < y.texture;
    if (x.depth != y.depth) return x.depth < y.depth;
    return a < b;
  });
  Emit(picks_, opaque_, false);
  // Runs near to far by their farthest instance, within each queue: what stands in front is
  // drawn first and hides what is behind it before that is shaded (the ground, behind all,
  // comes last), whichever program a run needs.
  for (auto first = opaque_.begin(); first != opaque_.end();) {
    auto end = std::find_if(first, opaque_.end(), [&](const DrawRun& r) { return r.queue != first->queue; });
    // Ties keep emission order: each run's first instance is its own, so sorting by it too orders
    // them as a stable sort would, without the buffer a stable sort takes from the heap each frame.
    std::sort(first, end, [](const DrawRun& a, const DrawRun& b) {
      return a.farthest != b.farthest ? a.farthest < b.farthest : a.first < b.first;
    });
    first = end;
  }
}

void DrawQueue::EmitBlended() {
  // Queue, then far to near.
  Pick([](const Item& it) { return it.visible && it.blended; });
  std::sort(picks_.begin(), picks_.end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items_[a], &y = items_[b];
    if (x.queue != y.queue) return x.queue < y.queue;
    if (x.depth != y.depth) return x.depth > y.depth;
    return a < b;
  });
  Emit(picks_, blended_, false);
}

void DrawQueue::EmitShadowCasters() {
  // The depth pass has no queues or blending, only the mesh matters (runs keep a texture
  // field of 0 so their keys stay the same shape).
  Pick([](const Item& it) { return it.inLight; });
  std::sort(picks_.begin(), picks_.end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items_[a], &y = items_[b];
    if (x.moved != y.moved) return y.moved;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    return a < b;
  });
  Emit(picks_, shadow_, true);
  shadowStillRuns_ = static_cast<size_t>(
      std::find_if(shadow_.begin(), shadow_.end(), [](const DrawRun& r) { return r.moving; }) - shadow_.begin());
}

void DrawQueue::Emit(std::vector<uint32_t>& picks, std::vector<DrawRun>& runs, bool shadowPass) {
  for (size_t k = 0; k < picks.size(); ++k) {
    const Item& it = items_[picks[k]];
    const int texture = shadowPass ? 0 : it.texture;
    const ShadowReach reach = shadowPass ? ShadowReach::Beyond : it.reach;
    const int queue = shadowPass ? 0 : it.queue;
    const bool moving = shadowPass && it.moved;
    const bool sameRun = !runs.empty() && runs.back().mesh == it.mesh && runs.back().texture == texture &&
                         runs.back().queue == queue && runs.back().reach == reach && runs.back().moving == moving;
    if (!sameRun)
      runs.push_back({it.mesh, it.renderer, texture, static_cast<uint32_t>(instances_.size()), 0, queue, reach,
                      it.farDepth, moving});
    ++runs.back().count;
    runs.back().farthest = std::max(runs.back().farthest, it.farDepth);
    instances_.push_back(scratch_[it.source]);
    order_.push_back(it.renderer);
  }
}

}  // namespace regolith
