/*
 * Keeps the shape of one ground and hands it over as world-space triangles when the navigation
 * system asks. SetTriangles filters its input once, which lets AppendTo index without checks.
 * Registration sets system_ and slot_ from the system's side, and removal goes through system_, so
 * it does nothing for a ground that is not registered.
 */
#include "core/navigation/nav_mesh_ground.h"

#include <cmath>

#include "core/log/log.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/scene/scene.h"
#include "core/scene/scene_object.h"

namespace regolith {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavMeshGround::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_.clear();
  // Rounds down to whole triangles: 8 indices give 6, and the other 2 are reported below.
  const size_t whole = indices.size() / 3 * 3;
  const int n = static_cast<int>(vertices_.size());
  int skipped = 0;
  indices_.reserve(whole);
  for (size_t i = 0; i < whole; i += 3) {
    bool ok = true;
    for (size_t k = 0; k < 3; ++k) {
      const int v = indices[i + k];
      // The range tests must come first, as they keep a bad index from reaching vertices_.
      ok = ok && v >= 0 && v < n && Finite(vertices_[static_cast<size_t>(v)]);
    }
    if (!ok) {
      ++skipped;
      continue;
    }
    indices_.insert(indices_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                    indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  const size_t leftOver = indices.size() - whole;
  if (skipped > 0 || leftOver > 0) {
    std::string line = "NavMeshGround '" + gameObject().name + "': ";
    if (skipped > 0)
      line += std::to_string(skipped) + " of " + std::to_string(whole / 3) +
              " triangles skipped (index out of range or corner not a finite number)";
    if (skipped > 0 && leftOver > 0) line += "; ";
    if (leftOver > 0) line += std::to_string(leftOver) + " indices after the last whole triangle ignored";
    Log::Error(line);
  }
}

void NavMeshGround::AppendTo(NavGeometry& geometry) const {
  // Also false when every given triangle was skipped, so such a ground falls back to the box.
  if (hasTriangles()) {
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
      geometry.AddSurfaceTriangle(vertices_[static_cast<size_t>(indices_[i])],
                                  vertices_[static_cast<size_t>(indices_[i + 1])],
                                  vertices_[static_cast<size_t>(indices_[i + 2])]);
    return;
  }
  const SceneObject& o = gameObject();
  const Vec3 h = size * 0.5f;
  Vec3 corners[8];
  // The bits of i pick the signs in the order AddBox expects: 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corners[i] = o.TransformPoint(center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  geometry.AddBox(corners);
}

void NavMeshGround::OnEnable() {
  // Without a system yet, system_ stays null and a later Bake registers this ground.
  if (auto* system = scene().GetSystem<NavMeshSystem>()) system->AddGround(*this);
}

void NavMeshGround::OnDisable() {
  if (system_) system_->RemoveGround(*this);
}

void NavMeshGround::OnDestroy() {
  // RemoveGround clears system_, so this does nothing after OnDisable has already run.
  if (system_) system_->RemoveGround(*this);
}

}  // namespace regolith
