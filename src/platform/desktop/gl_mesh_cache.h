#pragma once
// GlMeshCache: the GPU copies of the meshes the renderer draws. A mesh is uploaded when it is
// first drawn and again whenever its version changes (Mesh::Apply); buffers of meshes that were
// freed, or that nothing drew for a while, are released by Collect. Entries are keyed by the
// mesh's address and hold a weak reference to it, so a new mesh that happens to reuse a freed
// one's address is never mistaken for it.
//
// Vertex layout (attribute locations): 0 position, 1 normal, 2 uv, 3 colour (white when the
// mesh has none). Locations 4..13 are the per-instance attributes of InstanceData, pointed at
// a range of the caller's instance buffer by BindInstances.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/render/mesh.h"

namespace regolith {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  int64_t lastUsedFrame = 0;
  std::weak_ptr<Mesh> owner;
};

class GlMeshCache {
 public:
  static constexpr GLuint kFirstInstanceAttribute = 4;

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU mesh, uploaded now if it is new or changed; nullptr for an empty mesh.
  GlMesh* Get(const std::shared_ptr<Mesh>& mesh, int64_t frame);
  // Points the instance attributes of the bound VAO at `instanceBuffer`, starting at
  // instance `first`.
  static void BindInstances(GLuint instanceBuffer, size_t first);
  // Frees entries whose mesh is gone or that were not drawn in the last `keepFrames` frames.
  void Collect(int64_t frame, int64_t keepFrames);
  void Clear();
  size_t size() const { return meshes_.size(); }
  int uploads() const { return uploads_; }  // uploads since the start, for tests and the overlay

 private:
  static void Upload(const Mesh& mesh, GlMesh& out);
  static void Release(GlMesh& m);

  std::unordered_map<const Mesh*, GlMesh> meshes_;
  int uploads_ = 0;
};

}  // namespace regolith
