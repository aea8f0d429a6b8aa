/*
 * Checks hand-filled vertex and index arrays, then derives normals, bounds and a version number
 * from them. Apply is the step that ties these together: edits to the public arrays show up in
 * bounds() and version() only after it, or a direct recalculation of the bounds, has run.
 */
#include "core/render/mesh.h"

#include <atomic>

#include "core/log/log.h"

namespace regolith {

namespace {
// Versions are unique among all meshes, so (address, version) can never name two different
// contents, even when a freed mesh's address is reused.
std::atomic<uint64_t> g_lastMeshVersion{0};
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string meshName) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(meshName);
  return m;
}

// All checks come before the first write, so a failed call keeps the old normals, bounds and
// version. With 4 positions the highest valid index is 3. A mesh with no data at all passes.
bool Mesh::Apply(bool recalculateNormals) {
  const size_t n = positions.size();
  auto fail = [this](const std::string& why) {
    Log::Error("Mesh '" + name + "': " + why);
    return false;
  };
  if (!normals.empty() && normals.size() != n)
    return fail(std::to_string(normals.size()) + " normals for " + std::to_string(n) + " positions");
  if (!uvs.empty() && uvs.size() != n)
    return fail(std::to_string(uvs.size()) + " texture coordinates for " + std::to_string(n) + " positions");
  if (!colors.empty() && colors.size() != n)
    return fail(std::to_string(colors.size()) + " colours for " + std::to_string(n) + " positions");
  if (indices.size() % 3 != 0) return fail(std::to_string(indices.size()) + " indices is not whole triangles");
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n)
      return fail("index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the " +
                  std::to_string(n) + " positions");
  // Existing normals are kept unless asked otherwise, so after moving positions the caller has to
  // pass true to refresh them.
  if (recalculateNormals || normals.empty()) RecalculateNormals();
  RecalculateBounds();
  // fetch_add returns the old value, hence the + 1: the first version is 1, and 0 means never
  // applied. Relaxed order is enough because only uniqueness matters.
  version_ = g_lastMeshVersion.fetch_add(1, std::memory_order_relaxed) + 1;
  return true;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3::zero());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // This method can be called without Apply's checks, so bad triangles are skipped here, and the
    // loop condition drops an incomplete last one.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area: larger faces weigh more.
    const Vec3 face = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& v : normals) v = v.normalized();
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a real point instead of zero keeps the origin out of the box: positions between
  // 10 and 12 give 10 to 12, not 0 to 12.
  Vec3 mn = positions[0], mx = positions[0];
  for (const Vec3& p : positions) {
    mn = Vec3::Min(mn, p);
    mx = Vec3::Max(mx, p);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
}

}  // namespace regolith
