/*
 * Registers a renderer with the scene's RenderWorld, manages its shared or own material, and
 * caches its world-space bounds. Removal goes through world_, so it is skipped when the renderer
 * is not registered.
 */
#include "core/render/mesh_renderer.h"

#include "core/math/mat4.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"

namespace regolith {

MeshRenderer::~MeshRenderer() {
  if (world_) world_->Remove(*this);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  material_ = std::move(m);
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  // Clones only on the first call, so edits never reach other users of the shared material.
  // SetSharedMaterial clears the flag, and the next call clones again.
  if (!ownsMaterial_) {
    material_ = material_ ? material_->Clone() : Material::Create("Default (Instance)");
    ownsMaterial_ = true;
  }
  return *material_;
}

Bounds MeshRenderer::worldBounds() const {
  const SceneObject& o = gameObject();
  if (!mesh) return Bounds{o.position(), Vec3::zero()};
  // The cache holds only while mesh, mesh version and transform stamp all match.
  if (cachedMesh_ == mesh.get() && cachedMeshVersion_ == mesh->version() && cachedStamp_ == o.transformStamp())
    return cachedBounds_;
  const Mat4 m = Mat4::TRS(o.position(), o.rotation(), o.lossyScale());
  const Bounds& local = mesh->bounds();
  // Centre moves with the transform; the extents of a turned box are |M| * extents.
  Vec3 extents;
  // A unit cube turned 45 degrees about y gets x extent 0.707 * 0.5 + 0.707 * 0.5, about 0.71.
  for (int row = 0; row < 3; ++row)
    extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                   Mathf::Abs(m(row, 2)) * local.extents.z;
  cachedBounds_ = Bounds{m.MultiplyPoint3x4(local.center), extents};
  cachedMesh_ = mesh.get();
  cachedMeshVersion_ = mesh->version();
  cachedStamp_ = o.transformStamp();
  return cachedBounds_;
}

bool MeshRenderer::drawable() const { return isActiveAndEnabled() && mesh && mesh->triangleCount() > 0 && material_; }

void MeshRenderer::OnEnable() {
  if (auto* w = scene().GetSystem<RenderWorld>()) w->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace regolith
